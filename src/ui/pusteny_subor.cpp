/*
 * Turns dragged MIME data into a local path, taking null data as no file.
 */
#include "ui/pusteny_subor.h"

#include <QMimeData>
#include <QUrl>

std::optional<QString> PustenySubor(const QMimeData *data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return std::nullopt;
}
