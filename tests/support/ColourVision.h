/*
 * Measures how different two game colours look to a player with typical or dichromatic vision.
 * difference() is the entry point: it sends both colours through simulate(), which decodes sRGB to
 * linear light and applies the matrix of the chosen vision, then through toLab(), and compares the
 * results with deltaE2000(). The functions are pure and share no state. The order matters, because
 * the matrices and toLab() both expect linear values, not the stored bytes.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Types.h"

// What a colour looks like to a player with one of the three kinds of dichromacy, and how far
// apart two colours look (CIEDE2000), for tests of the game's colours.
namespace colour_vision {

enum class Vision { Typical, Protanopia, Deuteranopia, Tritanopia };
// Lets a test loop over the kinds of vision. A new enumerator must be added here by hand, with the
// array size, and also in name() and simulate().
inline constexpr std::array<Vision, 4> kVisions{Vision::Typical, Vision::Protanopia,
                                                Vision::Deuteranopia, Vision::Tritanopia};

inline const char* name(Vision vision) {
    switch (vision) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        case Vision::Typical:
            break;
    }
    return "typical";
}

// Linear-light channels, 0 to 1, as opposed to the gamma-encoded bytes of Color3B.
struct Linear {
    double r, g, b;
};
struct Lab {
    double l, a, b;
};

// The sRGB decoding curve: a straight line near black, a power above it. Channels 0 to 10 take the
// line (10 / 255 is about 0.0392), 11 and up the power; 255 gives 1.
inline double toLinear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The simulation of full dichromacy by Machado, Oliveira and Fernandes (2009), severity 1, on
// linear RGB.
inline Linear simulate(const eng::Color3B& colour, Vision vision) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    // Each row gives one output channel from the red, green and blue inputs. The rows of all three
    // matrices sum to 1 within rounding, so greys stay grey.
    static constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                                         {0.114503, 0.786281, 0.099216},
                                         {-0.003882, -0.048116, 1.051998}}};
    static constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                           {0.280085, 0.672501, 0.047413},
                                           {-0.011820, 0.042940, 0.968881}}};
    static constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                                         {-0.078411, 0.930809, 0.147602},
                                         {0.004733, 0.691367, 0.303900}}};
    const std::array<double, 3> in{toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
    const Matrix* m = nullptr;
    switch (vision) {
        case Vision::Protanopia:
            m = &kProtanopia;
            break;
        case Vision::Deuteranopia:
            m = &kDeuteranopia;
            break;
        case Vision::Tritanopia:
            m = &kTritanopia;
            break;
        case Vision::Typical:
            // Typical vision needs no matrix and returns here, so `m` is set for the named kinds
            // that reach the multiplication.
            return {in[0], in[1], in[2]};
    }
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const double sum = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
        // The matrices can leave the displayable range: pure blue under protanopia gives red
        // -0.204868 and blue 1.051998, which become 0 and 1.
        out[i] = std::clamp(sum, 0.0, 1.0);
    }
    return {out[0], out[1], out[2]};
}

// CIE L*a*b* under D65 of a linear sRGB colour.
inline Lab toLab(const Linear& c) {
    // Dividing by the D65 white point makes white come out as x = y = z = 1, hence L 100 with a
    // and b 0. The coefficients of y already sum to 1, so it needs no divisor.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    // The cube root is replaced by a line near zero. The two pieces meet at 216/24389, where both
    // give 6/29; at 0 the line gives 16/116, which makes the L of black exactly 0.
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation).
inline double deltaE2000(const Lab& first, const Lab& second) {
    constexpr double kPi = std::numbers::pi;
    auto rad = [](double degrees) { return degrees * kPi / 180.0; };
    auto pow7 = [](double v) { return std::pow(v, 7); };
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double meanC = (c1 + c2) / 2;
    // Stretches the a axis for colours near grey: the factor 1 + g is 1.5 at zero chroma and
    // approaches 1 for vivid colours. The constant 25 term keeps the divisor above zero for two
    // greys.
    const double g = 0.5 * (1 - std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25))));
    const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
    const double c1p = std::hypot(a1, first.b), c2p = std::hypot(a2, second.b);
    // Degrees from 0 up to 360; a grey has no hue and gets 0.
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = std::atan2(b, a) * 180.0 / kPi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(first.b, a1), h2 = hue(second.b, a2);
    const double dL = second.l - first.l;
    const double dC = c2p - c1p;
    double dh = 0;
    // Takes the shorter way round the circle: from 350 to 10 the raw difference of -340 becomes
    // 20. With a grey on either side the hue difference stays 0.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    const double meanL = (first.l + second.l) / 2;
    const double meanCp = (c1p + c2p) / 2;
    // When one colour is grey its hue is 0, so the plain sum is already the other's hue and must
    // not be halved.
    double meanH = h1 + h2;
    if (c1p * c2p != 0) {
        meanH = (h1 + h2) / 2;
        // Hues on both sides of 0 average to the wrong side of the circle: 350 and 20 give 185,
        // which is turned to 5.
        if (std::abs(h1 - h2) > 180) meanH += meanH < 180 ? 180 : -180;
    }
    const double t = 1 - 0.17 * std::cos(rad(meanH - 30)) + 0.24 * std::cos(rad(2 * meanH)) +
                     0.32 * std::cos(rad(3 * meanH + 6)) - 0.20 * std::cos(rad(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rc = 2 * std::sqrt(pow7(meanCp) / (pow7(meanCp) + pow7(25)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    // Couples the chroma and hue differences, chiefly for blues: dTheta peaks at a mean hue of 275
    // and fades quickly away from it.
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// How far apart `a` and `b` look to a player with `vision`.
inline double difference(const eng::Color3B& a, const eng::Color3B& b, Vision vision) {
    return deltaE2000(toLab(simulate(a, vision)), toLab(simulate(b, vision)));
}

}  // namespace colour_vision
