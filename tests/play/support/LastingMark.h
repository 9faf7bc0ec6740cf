#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Stage.h"
#include "play/AnswerMark.h"

// The mark a judgement leaves in the running scene must be readable: one of `kind`, still and at
// full opacity for at least kReadableSeconds, at least kReadablePixels wide on the screen, and
// gone a little later. `advance` ticks the stage; the check takes kReadableSeconds and a half
// second more of play.
inline constexpr float kReadableSeconds = 0.6f;
inline constexpr float kReadablePixels = 20;

inline void expectLastingMark(AnswerMark::Kind kind, const std::function<void(float)>& advance) {
    const auto marks = AnswerMark::lastingMarks();
    ASSERT_EQ(marks.size(), 1u);
    const eng::Ptr<AnswerMark> mark(marks.front());
    EXPECT_EQ(mark->getKind(), kind);
    EXPECT_TRUE(mark->isVisible());
    const auto onScreen = [&mark] {
        return mark->getParent()->getNodeToWorldTransform().applyToRect(mark->getBoundingBox());
    };
    const eng::Rect first = onScreen();
    EXPECT_GE(first.size.width * eng::Stage::instance().getFrameScale(), kReadablePixels);
    for (int tenths = 1; tenths <= static_cast<int>(kReadableSeconds * 10 + 0.5f); ++tenths) {
        const float waited = tenths / 10.0f;
        advance(0.1f);
        ASSERT_NE(mark->getParent(), nullptr) << "gone after " << waited << " s";
        EXPECT_EQ(onScreen().origin, first.origin) << "moved after " << waited << " s";
        EXPECT_EQ(mark->getDisplayedOpacity(), 255) << "fading after " << waited << " s";
    }
    advance(0.5f);
    EXPECT_TRUE(AnswerMark::lastingMarks().empty());
}
