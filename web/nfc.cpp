// The web page's stand-in for composition to form C: the page composes text with the
// browser's String.prototype.normalize("NFC") before it reaches the module, and there is no
// ICU to do it here.
#include "platform/nfc.h"

void ZlozNfc(std::u16string &) {}

std::array<std::string_view, 2> TZlozenieUtf8::Zloz(std::string_view kus) {
    stred_.assign(kus);
    return {std::string_view(), stred_};
}

std::string_view TZlozenieUtf8::Dokonci() {
    return {};
}
