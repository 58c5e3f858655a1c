#pragma once
// Our own random numbers and noise, so that every run and every library gives the same bytes.

#include <cmath>
#include <cstdint>

namespace atlas {

inline std::uint64_t splitmix64(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

/** A stateless hash of a few integers, for noise lattices and per-item seeds. */
inline std::uint64_t hash64(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0)
{
    std::uint64_t s =
        a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    s ^= (c + 0x165667B19E3779F9ull) * 0xD6E8FEB86659FD93ull;
    return splitmix64(s);
}

class Rng
{
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() { return splitmix64(s_); }
    /** Uniform in [0, 1). */
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    /** Uniform integer in [lo, hi]. */
    int between(int lo, int hi)
    {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(double p) { return uniform() < p; }

private:
    std::uint64_t s_;
};

/** Smooth gradient noise in about [-1, 1], deterministic in seed. */
inline double gradientNoise(double x, double y, std::uint64_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    const double dx = x - fx, dy = y - fy;
    auto grad = [&](std::int64_t gx, std::int64_t gy, double px, double py) {
        const std::uint64_t h =
            hash64(static_cast<std::uint64_t>(gx), static_cast<std::uint64_t>(gy), seed);
        // 16 directions; a table keeps the result independent of the platform's sin/cos.
        static const double dirs[16][2] = {
            {1, 0},  {0.92388, 0.38268},   {0.70711, 0.70711},   {0.38268, 0.92388},
            {0, 1},  {-0.38268, 0.92388},  {-0.70711, 0.70711},  {-0.92388, 0.38268},
            {-1, 0}, {-0.92388, -0.38268}, {-0.70711, -0.70711}, {-0.38268, -0.92388},
            {0, -1}, {0.38268, -0.92388},  {0.70711, -0.70711},  {0.92388, -0.38268}};
        const double *d = dirs[h & 15];
        return d[0] * px + d[1] * py;
    };
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const double n00 = grad(ix, iy, dx, dy);
    const double n10 = grad(ix + 1, iy, dx - 1, dy);
    const double n01 = grad(ix, iy + 1, dx, dy - 1);
    const double n11 = grad(ix + 1, iy + 1, dx - 1, dy - 1);
    const double u = fade(dx), v = fade(dy);
    const double a = n00 + u * (n10 - n00);
    const double b = n01 + u * (n11 - n01);
    return (a + v * (b - a)) * 1.41421356;
}

/** Fractal sum of gradient noise, octaves at double frequency and gain amplitude. */
inline double fbm(double x, double y, std::uint64_t seed, int octaves, double gain = 0.5)
{
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * gradientNoise(x, y, seed + static_cast<std::uint64_t>(o) * 1013);
        norm += amp;
        amp *= gain;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / norm;
}

} // namespace atlas
