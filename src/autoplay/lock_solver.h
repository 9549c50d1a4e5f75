// LockSolver: the built-in player at a lock panel. It reads the panel as a
// person does, by what its widgets show (the hints and the display, the
// scrolling numbers and their targets, which wire's lights are lit), and
// presses its buttons one tap at a time: the keypad's hints in turn; each
// column as its target reaches the middle row, on the beat it has learned by
// watching; each wire once both its lights are on with time to spare. It
// never uses the skips: they cost cash or a video.
#pragma once

#include "platform/core/ref.h"

#include <array>
#include <string>

class Dice;
struct Finger;
class Fingers;
class GameObject;
class Text;
struct PlayerTraits;

class LockSolver {
public:
    // Looks for a lock panel now and then (a quarter second apart); true while one shows.
    bool sees(double now);
    // One frame at the panel on screen.
    void play(double now, Fingers& fingers, Finger& finger, Dice& dice, const PlayerTraits& traits);

private:
    enum class Panel { None, Keypad, Computer, Laser };
    static constexpr int kColumns = 5;

    void resolve(GameObject& root, Panel panel);
    void keypad(double now, Fingers& fingers, Finger& finger, Dice& dice, const PlayerTraits& traits);
    void computer(double now, Fingers& fingers, Finger& finger, Dice& dice, const PlayerTraits& traits);
    void laser(double now, Fingers& fingers, Finger& finger, Dice& dice, const PlayerTraits& traits);
    bool tap(const std::string& widget, double now, Fingers& fingers, Finger& finger, Dice& dice, float pause);

    Panel panel_ = Panel::None;
    Ref<GameObject> root_;
    double lookedAt_ = -1e9;
    double nextTapAt_ = 0.0;  // one tap at a time, a human pace apart
    double plannedAt_ = -1.0; // a tap timed to the panel's beat (-1: none)
    int plannedWidget_ = -1;

    // Keypad: the display, the hints, which hint is being tried.
    Ref<Text> display_;
    std::array<Ref<Text>, 2> hints_;
    int hintTried_ = 0;
    bool deniedSeen_ = false;

    // Computer: each column's target, middle row, row below it and button label.
    struct Column {
        Ref<Text> target, middle, below, label;
        std::string button;
    };
    std::array<Column, kColumns> columns_;
    Ref<GameObject> tipButton_;
    int watched_ = -1;          // the column being timed
    std::string middleSeen_;    // its middle row as last seen
    double middleChangedAt_ = -1.0;
    double rowBeat_ = 0.0;      // seconds a row, once seen twice

    // Laser: each wire's lights and cut look.
    struct Wire {
        Ref<GameObject> upper, lower, cut;
        std::string button;
    };
    std::array<Wire, kColumns> wires_;
    int upperAt_ = -1, lowerAt_ = -1;
    double upperMovedAt_ = -1.0, lowerMovedAt_ = -1.0;
    double upperBeat_ = 0.0, lowerBeat_ = 0.0;  // learned by watching
    int lowerGaps_ = 0;  // jumps timed so far: one could have hidden a landing on the same wire
};
