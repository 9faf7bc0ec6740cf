#pragma once

// What the quiz model needs of the host application: the remote values that pace advertising
// and reward videos, and the tally of finished reward videos. The game installs an
// implementation that asks the platform bridge; until one is installed the values are the
// defaults the game uses when no remote value is set. Tests install a fake.
class QuizHostServices {
public:
    virtual ~QuizHostServices() = default;

    [[nodiscard]] virtual bool isGlobalInterstitialEnabled() const = 0;
    [[nodiscard]] virtual bool isHybridInterstitialEnabled() const = 0;
    [[nodiscard]] virtual int getGlobalInterstitialMinimumInitValue() const = 0;
    [[nodiscard]] virtual int getGlobalInterstitialDelay() const = 0;
    [[nodiscard]] virtual int getGlobalInterstitialDelayVariance() const = 0;
    [[nodiscard]] virtual int getRewardedVideoPrize() const = 0;
    // Rewards earned since the previous call; each reward is reported once.
    virtual int claimVideoAdReward() = 0;

    // The installed services (the defaults when none is installed).
    static QuizHostServices& current();
    // Installs `services` (not owned; null restores the defaults).
    static void install(QuizHostServices* services);
};

// The values the game uses when the host supplies no remote configuration, and no rewards.
class DefaultQuizHostServices : public QuizHostServices {
public:
    [[nodiscard]] bool isGlobalInterstitialEnabled() const override { return true; }
    [[nodiscard]] bool isHybridInterstitialEnabled() const override { return true; }
    [[nodiscard]] int getGlobalInterstitialMinimumInitValue() const override { return 10; }
    [[nodiscard]] int getGlobalInterstitialDelay() const override { return 30; }
    [[nodiscard]] int getGlobalInterstitialDelayVariance() const override { return 2; }
    [[nodiscard]] int getRewardedVideoPrize() const override { return 290; }
    int claimVideoAdReward() override { return 0; }
};
