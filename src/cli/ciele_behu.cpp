/*
 * Compares the open files of a run by identity and returns the message for the first clash found.
 * The doubtful list is checked first, against the files read and then against the output; the
 * output comes after it, against those read files that it may not replace.
 */
#include "cli/ciele_behu.h"

#include <unistd.h>

namespace {

std::string Sprava(const char *volba, const std::string &meno, const std::string &ako) {
    return std::string("voľba '") + volba + "' pomenúva ten istý súbor ako " + ako + ": '" + meno +
           "'";
}

}  // namespace

std::string SkontrolujCiele(const TMoznosti &m, const std::optional<TCielZapisu> &vystup,
                            const std::optional<TCielZapisu> &neiste,
                            const std::vector<TCitanySubor> &citane) {
    const auto zariadenie = [](const std::optional<TIdentitaSuboru> &s) { return s && s->znakove; };
    if (neiste) {
        const auto subor = neiste->Identita();
        // An unknown identity does not count as a device, so the checks by TenIsty and by
        // descriptor number still run for it; only the comparisons that need an identity drop out.
        if (!zariadenie(subor)) {
            for (const TCitanySubor &c : citane)
                if (subor && c.subor && *subor == *c.subor)
                    return Sprava("--doubtful", *m.neiste, c.ako);
            if (vystup && neiste->TenIsty(*vystup))
                return Sprava("--doubtful", *m.neiste, "--output");
            if (!vystup && (neiste->deskriptor == STDOUT_FILENO ||
                            (subor && subor == IdentitaDeskriptora(STDOUT_FILENO))))
                return Sprava("--doubtful", *m.neiste, "štandardný výstup");
        }
    }
    if (vystup) {
        const auto subor = vystup->Identita();
        if (!zariadenie(subor))
            for (const TCitanySubor &c : citane)
                if (!c.ajVystup && subor && c.subor && *subor == *c.subor)
                    return Sprava("--output", *m.vystup, c.ako);
    }
    return {};
}
