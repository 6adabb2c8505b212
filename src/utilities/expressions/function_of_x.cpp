/*
 * Evaluates a sum of multiplier and power terms at a given x, and writes the same kind of sum as
 * text. Run skips empty entries and takes the rest in any order; the description needs them sorted
 * by falling power with the empty ones last.
 */
#include "utilities/expressions/function_of_x.h"

#include <algorithm>
#include <cmath>

#include "engine/text/number_text.h"

namespace {

using Segment = FunctionOfX::FunctionSegment;

float Raise(float x, const Segment& segment) {
    return segment._doUsePowerFloat ? std::pow(x, segment._powerFloat)
                                    : static_cast<float>(std::pow(x, segment._powerInt));
}

std::string Describe(const Segment& segment) {
    // Power 0 is a plain number, as x^0 is 1 for every x.
    if (segment.Power() == 0) return engine::ToText(segment._multiplier);
    std::string term = segment._multiplier == 1 ? "x" : engine::ToText(segment._multiplier) + "x";
    if (segment.Power() == 1) return term;
    return term + "^" +
           (segment._doUsePowerFloat ? engine::ToText(segment._powerFloat) : engine::ToText(segment._powerInt));
}

}  // namespace

float FunctionOfX::Run(float forX) const {
    float sum = 0;
    for (const Entry& segment : _segments) {
        if (segment) sum += segment->_multiplier * Raise(forX, *segment);
    }
    return sum;
}

std::string FunctionOfX::MakeFunctionDescriptionString(std::span<Entry> segments) {
    if (segments.empty()) return "0";
    // Sorts the caller's own entries in place. The loop below relies on it, since it stops at the
    // first empty entry.
    std::ranges::stable_sort(segments, [](const Entry& a, const Entry& b) { return sortSegmentByPower(a, b) < 0; });
    std::string text;
    for (std::size_t i = 0; i < segments.size() && segments[i]; ++i) {
        // A negative multiplier brings its own minus sign.
        if (i > 0 && segments[i]->_multiplier >= 0) text += "+ ";
        text += Describe(*segments[i]);
        if (i + 1 < segments.size()) text += ' ';
    }
    return text;
}

int FunctionOfX::sortSegmentByPower(const Entry& segA, const Entry& segB) {
    // An empty entry against a filled one gives 1 - 0 = 1, which puts it behind; two empty ones
    // tie.
    if (!segA || !segB) return segB.has_value() - segA.has_value();
    // Reversed for falling order: powers 2 and 3 give 1, so the 3 goes first.
    return (segA->Power() < segB->Power()) - (segA->Power() > segB->Power());
}
