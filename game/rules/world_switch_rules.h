#pragma once
// The rules of a world switch that are plain arithmetic on the player's state, apart from the
// scene: when a switch asks for an interstitial and offers the town-switch bonus, and how large
// the bonus is.

struct WorldSwitchRules {
  // The bonus pays this many seconds of the world's published rate (GetNoGoldPerSecond).
  static constexpr double BonusSeconds = 20.0;
  // Returning to the first world shows an interstitial only above this level (1-based).
  static constexpr int ReturnInterstitialAboveLevel = 7;

  struct InterstitialStep {
    bool markSeen = false;      // set "FirstChangedWorld": the very first run of the step
    bool showAndOffer = false;  // ask for an interstitial and offer the bonus
  };

  // One run of the interstitial step. `seen`: "FirstChangedWorld" was set before; `firstOfRun`: no
  // interstitial was offered yet since the game started; times in play seconds.
  static InterstitialStep Interstitial(bool seen, bool firstOfRun, double now, double lastAdShowTime,
                                       double coolDownSeconds) {
    if (!seen) return {true, false};
    const bool due = firstOfRun || now >= lastAdShowTime + coolDownSeconds;
    return {false, due};
  }

  // Whether a return to the first world runs the interstitial step.
  static bool ReturnRunsInterstitial(bool requested, int firstWorldLevel) {
    return requested && firstWorldLevel > ReturnInterstitialAboveLevel;
  }

  static double BonusAmount(double noGoldPerSecond) { return noGoldPerSecond * BonusSeconds; }
};
