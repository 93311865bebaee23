#pragma once
// A polynomial in x made of segments (a multiplier and a power), with its readable text form.

#include <optional>
#include <span>
#include <string>
#include <vector>

class FunctionOfX {
  public:
    class FunctionSegment {
      public:
        float _multiplier = 0.0f;
        int _powerInt = 0;
        bool _doUsePowerFloat = false;
        float _powerFloat = 0.0f;
    };

    // Sum of the segments, in order; missing segments count as 0.
    float Run(float forX) const;

    // Sorts the segments in place by descending power (missing ones last) and writes them as
    // text, e.g. "2x^2 -3x + 1"; "0" without segments.
    static std::string MakeFunctionDescriptionString(std::span<std::optional<FunctionSegment>> segments);
    // Negative when segA sorts before segB: the higher power first, missing segments last.
    static int sortSegmentByPower(const std::optional<FunctionSegment>& segA,
                                  const std::optional<FunctionSegment>& segB);

    std::vector<std::optional<FunctionSegment>> _segments;
    // Shown beside the segments in the editor.
    std::string _functionDescriptionString;
};
