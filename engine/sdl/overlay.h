// What the desktop draws over the game's own interface: the keyboard's focus
// ring and a card of lines (the keys' help, the settings), both outside any
// scene so that every scene has them.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

// The words of an advert of our own, in the player's language; the
// countdowns put the seconds between a lead and a tail.
struct AdvertWords {
  std::string tag;
  std::string line;
  std::string close;
  std::string skips;
  std::string skipsNoReward;
  std::string rewardEarned;
  std::string rewardIn;
  std::string closeIn;
  std::string seconds;
};

struct Overlay {
  std::optional<SDL_Rect> focusRing;  // game-screen pixels
  std::vector<std::string> cardLines;  // the first is the card's title; none: no card
  int nSelected = -1;                  // the line drawn as chosen, -1 none
  float fTextScale = 1.0F;             // the player's text size
  bool bHighContrast = false;
  AdvertWords advert;
};

// The card's line boxes over a game screen of `screen`'s size, the title's
// first: what the card draws and what a click on it hits.
std::vector<SDL_Rect> CardLineRects(SDL_Rect screen, std::size_t nLines, float fTextScale);

// The pixel size of the card's text.
int CardTextSize(SDL_Rect screen, float fTextScale);

}  // namespace engine::sdl
