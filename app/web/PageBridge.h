// What the game asks of the page around its canvas (index.html's `jetroadPage`): the text
// box that takes typing, links to open, and the frame times a benchmark page reads.
#pragma once

#include <string>
#include <vector>

namespace jr {

/// Focuses the page's text box while a field takes text (a phone shows its keyboard), and
/// gives the focus back to the canvas after.
void pageTextInput(bool on);
/// Text typed, composed or pasted into the box since the last call, in order.
std::vector<std::string> takePageText();
/// A store or policy page the game asks to open, in a new tab.
void pageOpenUrl(const std::string& url);
/// One engine frame took `seconds`; the page keeps the figures its benchmark prints.
void pageEngineFrame(double seconds);
/// The first frame is on the canvas: the page notes the time since it started loading.
void pageFirstFrame();

}  // namespace jr
