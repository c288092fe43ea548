#pragma once

#include <string>
#include <unordered_map>

namespace server {

struct Rate {
    /// How many may come at once after a quiet time.
    double burst;
    double perSecond;
};

/// Holds each of many senders to one rate.
class RateLimiter {
public:
    explicit RateLimiter(Rate rate) : m_rate(rate) {}

    /// Counts a request, or refuses it when its sender is going too fast.
    void Admit(const std::string& sender, double nowSeconds);

private:
    void ForgetQuietSenders(double nowSeconds);

    Rate m_rate;
    /// When each sender will have its whole burst back.
    std::unordered_map<std::string, double> m_restedAt;
    double m_nextSweep = 0;
};

} // namespace server
