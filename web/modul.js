// The module's calls (vazba.cpp) for JavaScript: texts go in as UTF-16 code units in the
// module's memory, from a string or straight from a Uint16Array, and come back as a
// Uint16Array of their code units.
import LexadraModul from "./lexadra.js";

const TEXT = 0, NEISTE = 1, SPRAVA = 2, LEXIKON = 3;
const koder = new TextEncoder();
const dekoder = new TextDecoder();

export async function VytvorModul(posun) {
    const m = await LexadraModul({ posun });

    // Runs `volanie` with each text written into the module's memory, then frees them.
    function STextami(texty, volanie) {
        const miesta = texty.map((t) => {
            const p = m._malloc(t.length * 2 + 2);
            const h = new Uint16Array(m.HEAPU8.buffer, p, t.length);
            if (typeof t !== "string") h.set(t);
            else for (let i = 0; i < t.length; ++i) h[i] = t.charCodeAt(i);
            return [p, t.length];
        });
        try {
            return volanie(...miesta.flat());
        } finally {
            for (const [p] of miesta) m._free(p);
        }
    }
    const Buffer = (b) => m.HEAPU8.subarray(m._lx_buffer(b), m._lx_buffer(b) + m._lx_dlzka(b));
    const Text = (b) => dekoder.decode(Buffer(b));
    // The text buffer's code units, copied out of the module's memory.
    const Kody = () => new Uint16Array(m.HEAPU8.buffer, m._lx_buffer(TEXT), m._lx_dlzka(TEXT) / 2).slice();
    function Over(kod) {
        if (kod < 0) throw new Error(Text(SPRAVA));
        return kod;
    }
    function SCestou(cesta, volanie) {
        const n = koder.encode(cesta);
        const p = m._malloc(n.length + 1);
        m.HEAPU8.set(n, p);
        m.HEAPU8[p + n.length] = 0;
        try {
            return volanie(p);
        } finally {
            m._free(p);
        }
    }

    return {
        // A file's bytes as the window reads them: the pane's text and the file's format
        // (bit 0 UTF-8, bit 1 byte-order mark, bit 2 LF line ends).
        Otvor(bajty) {
            m.FS.writeFile("/otvoreny", bajty);
            try {
                const kod = Over(SCestou("/otvoreny", (c) => m._lx_otvor(c)));
                // What the user should be told besides the text, empty when nothing, and
                // whether the bytes look like no text at all.
                return { kody: Kody(), format: kod & 7, binarny: (kod & 8) !== 0, poznamka: Text(SPRAVA) };
            } finally {
                m.FS.unlink("/otvoreny");
            }
        },
        // A pane's text as the bytes of a file in `format`.
        Uloz(text, format) {
            SCestou("/ulozeny", (c) =>
                Over(STextami([text], (p, n) => m._lx_uloz(p, n, format, c))));
            // The module's libc has no real umask, so the file comes out with no permissions.
            m.FS.chmod("/ulozeny", 0o600);
            const bajty = m.FS.readFile("/ulozeny");
            m.FS.unlink("/ulozeny");
            return bajty;
        },
        MimoWin1250(text, format) {
            return STextami([text], (p, n) => m._lx_mimo_win1250(p, n, format)) === 1;
        },
        // Takes a model's bytes, from a stream of chunks of `velkost` bytes in all.
        async NacitajModel(jazyk, velkost, kusy) {
            let p = m._lx_miesto_modelu(jazyk, velkost);
            let poz = 0;
            for await (const kus of kusy) {
                if (poz + kus.length > velkost) throw new Error("jazykový model: zlá dĺžka");
                m.HEAPU8.set(kus, p + poz);
                poz += kus.length;
            }
            if (poz !== velkost) throw new Error("jazykový model: zlá dĺžka");
            Over(m._lx_nacitaj_model(jazyk));
        },
        // Takes the lexicon's file from its bytes (a string is written as UTF-8): with
        // `pridat` its forms join those held, else replace them. The text of the file of all
        // held, their number, and what was skipped (empty when nothing); only a message
        // when the file is no UTF-8.
        Lexikon(bajty, pridat) {
            m.FS.writeFile("/lexikon", bajty);
            try {
                const pocet = SCestou("/lexikon", (c) => m._lx_lexikon(c, pridat ? 1 : 0));
                if (pocet < 0) return { sprava: Text(SPRAVA) };
                return { lexikon: Text(LEXIKON), pocet, sprava: Text(SPRAVA) };
            } finally {
                m.FS.unlink("/lexikon");
            }
        },
        // Records a form that the user chose; null when it is no word to restore.
        Zapamataj(tvar) {
            const pocet = STextami([tvar], (p, n) => m._lx_zapamataj(p, n));
            return pocet < 0 ? null : { lexikon: Text(LEXIKON), pocet };
        },
        // The result pane's text and its doubtful words, or null when the source has no
        // lines.
        Konvertuj(zdroj, predch, v, format) {
            const kod = Over(STextami([zdroj, predch], (pz, nz, pp, np) =>
                m._lx_konvertuj(pz, nz, pp, np, v.diakritika, v.velkost, v.pripojit ? 1 : 0,
                    v.nahradit ? 1 : 0, v.pocet, v.mobil ? 1 : 0, v.jazyk, format)));
            if (kod === 0) return null;
            return { kody: Kody(), neiste: JSON.parse(Text(NEISTE)) };
        },
    };
}
