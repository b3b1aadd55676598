#pragma once

// The classic desktop look the layout's pixel places were made for: group
// boxes with their caption set into the top frame line, and captions that are
// never cut.

class QAbstractButton;
class QApplication;

namespace fsi {

// Qt's "Windows" style for the whole application; call it before the window
// is created, so that the controls size themselves in it.
void UseClassicStyle(QApplication& app);

// Widens a check box or radio button whose caption needs more than its
// stored width; its place and height stay.
void FitCaption(QAbstractButton* button);

}  // namespace fsi
