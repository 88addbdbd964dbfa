// Crumbling platforms: old wood that breaks up under the hero (or a thread), sheds crumbs,
// vanishes and comes back at least 150 frames later, once the hero is more than 48 px away
// and no thread passes through it. The two sizes differ only in the area the crumbs fall
// from.
//
// While gone (visible and solid 0) the platform keeps its collision box: nothing stands on it,
// but whatever meets it still has its contact, whose own rules (only while the platform is
// visible, only with a solid partner) decide what happens.
#pragma once

#include "frame/object.hpp"

namespace qm {

// Its tuning: the numbers of how it behaves, in px and frames (60 a second).
namespace old_platform_tuning {
inline constexpr double kDepth = 20;
inline constexpr double kCrumbleAnimation = 0.2;  // frames per frame
inline constexpr int kCrumbTick = 5;              // frames between crumb bursts while crumbling
inline constexpr int kCrumbsPerTick = 4;
inline constexpr int kCrumbsWhenGone = 8;
inline constexpr int kAbsence = 150;          // frames it stays away at least
inline constexpr int kRecheck = 2;            // frames between return checks after that
inline constexpr double kHeroClearance = 48;  // px between the hero's box and its own
}  // namespace old_platform_tuning

class CrumblingPlatform : public GameObject {
  public:
    // Its timers.
    static constexpr int kTimerCrumbs =
        0;  // crumbs fall while it crumbles, every kCrumbTick frames
    static constexpr int kTimerReturn =
        1;  // gone: back when the hero is clear of it, checked every kRecheck frames
    // Its own crumb particles (ids in the engine's particle tables, -1 when none).
    int crumb_system = -1;
    int crumb_type = -1;
    int crumb_emitter = -1;

    // Starts the crumble: the animation runs and the crumb tick starts unless it runs.
    void crumble();
    bool whole() const { return visible; }

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_animation_end() override;
    void on_room_end() override;
    void on_destroy() override;

  protected:
    explicit CrumblingPlatform(double crumb_area) : crumb_area_(crumb_area) {}

  private:
    void release_crumbs();
    void vanish();
    void come_back();
    double crumb_area_;  // side of the square the crumbs fall from, px
};

class OldPlatform final : public CrumblingPlatform {
  public:
    static constexpr KindId kKind = old_platform;
    OldPlatform() : CrumblingPlatform(16) {}
};

class BigOldPlatform final : public CrumblingPlatform {
  public:
    static constexpr KindId kKind = big_old_platform;
    BigOldPlatform() : CrumblingPlatform(32) {}
};

}  // namespace qm
