#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game as the test classes' native entry points reach it: each arrival is written down with
// whether it came on the main thread, and the answers the game gives Java are set by the test.
namespace umbtest::jni {

struct Arrival {
    std::string call;
    bool onMainThread;
};

std::vector<Arrival> arrivals();
void clearArrivals();

void setCoupon(const std::string& coupon);
void setUserId(int64_t id);

} // namespace umbtest::jni
