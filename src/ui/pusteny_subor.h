#pragma once

#include <optional>

#include <QString>

class QMimeData;

// The file that a drag from a file manager carries: the first local file among its URLs;
// none when it carries no local file (text, or a link to a web page).
std::optional<QString> PustenySubor(const QMimeData *data);
