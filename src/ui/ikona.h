#pragma once

#include <QIcon>

// The program's icon in all its drawn sizes, 16 to 256 pixels.
QIcon IkonaProgramu();
