#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <boost/describe.hpp>

/// A sum of terms c * x^p, set in content.
struct FunctionOfX {
    struct FunctionSegment {
        float _multiplier = 0;
        int _powerInt = 0;
        bool _doUsePowerFloat = false;
        float _powerFloat = 0;

        /// The one in use.
        float Power() const { return _doUsePowerFloat ? _powerFloat : static_cast<float>(_powerInt); }

        BOOST_DESCRIBE_CLASS(FunctionSegment, (), (_multiplier, _powerInt, _doUsePowerFloat, _powerFloat), (), ())
    };
    /// An empty entry counts for nothing.
    using Entry = std::optional<FunctionSegment>;

    float Run(float forX) const;

    /// "2x^2 -3x + 1". Sorts `segments` on the way.
    static std::string MakeFunctionDescriptionString(std::span<Entry> segments);
    /// Negative when A goes first: by falling power, with empty entries last.
    static int sortSegmentByPower(const Entry& segA, const Entry& segB);

    std::vector<Entry> _segments;
    /// For whoever reads the content; nothing uses it.
    std::string _functionDescriptionString;

    BOOST_DESCRIBE_CLASS(FunctionOfX, (), (_segments, _functionDescriptionString), (), ())
};
