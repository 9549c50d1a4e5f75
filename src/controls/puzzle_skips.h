// The two ways round a lock puzzle that every lock panel offers: paying from
// the puzzles' own "Cash" balance (not the player's "Dollars"), or watching a
// rewarded video through the game's ad facade.
#pragma once

#include <functional>

class Component;
class Text;

namespace puzzle_skips {

inline constexpr int kPrice = 500;
inline constexpr char kNotEnough[] = "NOT ENOUGH COINS!";

// Takes the price from "Cash" and returns true, or writes the refusal into
// message (when given) and returns false, leaving the balance as it was.
bool pay(Text* message);

// Asks for a rewarded video; onWatched runs once it was watched to the end.
// With no ad facade or no video ready nothing happens and this returns false.
bool watchVideo(Component& owner, std::function<void()> onWatched);

}  // namespace puzzle_skips
