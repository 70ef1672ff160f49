#pragma once

// Trusted input and pictures of the page for the web test programs: each call
// asks the runner outside the page (run-in-chromium.py), which acts through
// the browser's DevTools protocol as a user's keyboard, pointer and screen
// would, and waits (Asyncify) until it is done. Events the page raises in
// answer are delivered later, from the browser's event loop.
#include "TestImage.h"

#include <string>

enum TDriverModifier { kDriverShift = 1, kDriverCtrl = 2, kDriverAlt = 4 };

// Presses and releases a key, named as the DOM names it ("Enter", "Tab",
// "ArrowDown", "ArrowUp", "End", "Escape", " ", "F4", "a" ...; "NumpadEnter"
// for the keypad's Enter), with the modifier keys held around it. A held key
// repeats its press before it is released.
void DriverKey(const std::string& key, int modifiers = 0, bool held = false);
// Clicks the left button at a point of the page, in CSS pixels.
void DriverClick(int x, int y);
// Moves the pointer to a point of the page, in CSS pixels.
void DriverMove(int x, int y);
// The page's pixels as the screen shows them in a rectangle given in CSS
// pixels: its device pixels, 0xFFRRGGBB, rows top first.
TTestImage DriverScreenshot(int x, int y, int width, int height);
