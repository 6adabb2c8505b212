/*
 * Feeds a function with samples that a few random edits have damaged. Fuzz makes one Mutator,
 * takes a text from Next for each run and hands it to `feed`. The generator keeps its default
 * seed, so the order of its draws decides the inputs: an added or moved draw changes those that
 * follow.
 */
#include "support/mutator.h"

#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "engine/text/number_text.h"

namespace test {
namespace {

constexpr int DEFAULT_RUNS = 2000;
constexpr std::size_t MAX_EDITS = 4;
constexpr std::size_t MAX_PIECE = 12;
constexpr std::size_t MAX_REPEATS = 400;

class Mutator {
public:
    explicit Mutator(const std::vector<std::string>& samples) : _samples(samples) {}

    std::string Next() {
        std::string text = AnySample();
        for (std::size_t edits = 1 + Below(MAX_EDITS); edits > 0; --edits) Edit(text);
        return text;
    }

private:
    enum Kind { OVERWRITE, INSERT_BYTE, ERASE, TRUNCATE, SPLICE, REPEAT, KIND_COUNT };

    // The limit must not be 0, so the sample list must hold at least one text.
    std::size_t Below(std::size_t limit) { return _random() % limit; }
    const std::string& AnySample() { return _samples[Below(_samples.size())]; }

    void Edit(std::string& text) {
        // May equal the size, one past the last byte: OVERWRITE then appends its byte and ERASE
        // removes nothing.
        const std::size_t at = Below(text.size() + 1);
        const std::size_t length = 1 + Below(MAX_PIECE);
        const char byte = static_cast<char>(_random());
        const std::string& donor = AnySample();
        const std::string piece = donor.substr(Below(donor.size() + 1), length);
        switch (Below(KIND_COUNT)) {
            case OVERWRITE: text.replace(at, 1, 1, byte); break;
            case INSERT_BYTE: text.insert(at, 1, byte); break;
            case ERASE: text.erase(at, length); break;
            case TRUNCATE: text.resize(at); break;
            case SPLICE: text.insert(at, piece); break;
            case REPEAT: text.insert(at, Repeated(text.substr(at, length))); break;
        }
    }

    std::string Repeated(const std::string& piece) {
        std::string run;
        // 0 to 399 copies, so a piece of 12 bytes adds at most 4,788.
        for (std::size_t count = Below(MAX_REPEATS); count > 0; --count) run += piece;
        return run;
    }

    const std::vector<std::string>& _samples;
    std::mt19937 _random;
};

int RunCount() {
    const char* asked = std::getenv("DRIFTDECK_FUZZ_RUNS");
    // Text that is no number counts as 0, and the larger value wins: 500 still gives 2,000 runs,
    // 5000 gives 5,000.
    return std::max(DEFAULT_RUNS, engine::Parse<int>(asked ? asked : "").value_or(0));
}

}  // namespace

void Fuzz(const std::vector<std::string>& samples, const std::function<void(const std::string&)>& feed) {
    Mutator mutator(samples);
    for (int run = RunCount(); run > 0; --run) {
        const std::string input = mutator.Next();
        try {
            feed(input);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "Uncaught: " << error.what();
        }
        // Returns at the first failure, so the input printed is the last one fed.
        ASSERT_FALSE(testing::Test::HasFailure()) << "Input: " << testing::PrintToString(input);
    }
}

}  // namespace test
