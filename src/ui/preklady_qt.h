#pragma once

#include <memory>

class QLocale;
class QTranslator;

// Qt's own texts (the file dialogs, the panes' context menu) in the language of `jazyk`, from
// the translations that come with Qt; nullptr when Qt has none for it. The program's own
// texts, its boxes' captions and buttons among them, are set as they are and never pass
// through a translator.
std::unique_ptr<QTranslator> PrekladyQt(const QLocale &jazyk);
