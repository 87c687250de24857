#pragma once
// Captions drawn whole and controls inside their windows.
//
// The windows are placed in twips from a design made for a narrow 8-point
// interface face. The program selects a face of those widths
// (`useInterfaceFont`), and every window runs a fit pass when it is shown,
// when one of its captions or controls changes size or visibility, and after
// it lays itself out on a resize (`watch`, which `Form` calls). The pass
// keeps the design's order and places:
//   - two captioned controls (or a caption and a box) that overlap are
//     separated by trimming the one whose caption still fits in less room;
//   - a caption wider than its control widens the control into the free room
//     beside it, and past that moves the controls that follow on its row;
//   - a frame or panel grows to hold its controls, and the window's client
//     area grows to hold what the design or the pass put outside it.
// A caption is a label's text, a check box's or option's text, a button's
// text, a frame's title or a tab strip. Controls with a layout of their own
// are left to it.
class QWidget;

namespace fit {

// Selects the interface face (Liberation Sans 8 pt, Arial's widths) and the
// stand-ins for the classic faces the windows name.
void useInterfaceFont();

// Runs the fit pass on a window (or a window's central widget) from now on.
void watch(QWidget *root);
// One fit pass now.
void apply(QWidget *root);

} // namespace fit
