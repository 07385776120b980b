#pragma once

#include <string>
#include <vector>

namespace palisk {

/// Tells whether a long run keeps growing. Caches fill at first, so it compares the last third with the middle one.
class Growth {
public:
    /// Call it at moments that are alike, such as each arrival in the menu.
    void Sample();
    /// A line for each measure.
    std::string Summary() const;
    /// The measures that have grown; none when there are too few samples to tell.
    std::vector<std::string> Leaks() const;

private:
    struct Measure {
        std::string name;
        double slack;  // growth that still counts as flat
        double (*read)();
        std::vector<double> samples;

        double LeastOfThird(int third) const;
    };
    static std::vector<Measure> Measures();

    std::vector<Measure> measures = Measures();
};

}  // namespace palisk
