#pragma once

#include <QIcon>

namespace fsi {

// The program's icon (a mast and two field-strength curves), from the PNG
// sizes built into the program, so that the window shows it wherever fsi
// runs, installed or not.
QIcon AppIcon();

}  // namespace fsi
