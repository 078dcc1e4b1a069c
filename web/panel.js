// A text pane: a CodeMirror editor, which draws only the lines in view (and of a very long
// line only the part in view), so that text of any size stays smooth. It keeps the text as
// the module gives it: lines joined by LF; CodeMirror never changes it.
import { Annotation, Compartment, EditorState, Prec, StateEffect, StateField, Text, Transaction } from "@codemirror/state";
import { EditorView, drawSelection, highlightSpecialChars, keymap } from "@codemirror/view";
import { defaultKeymap, history, historyKeymap, invertedEffects, isolateHistory } from "@codemirror/commands";

// The editor lays out a wrapped line as a whole, so that scrolling through one of millions
// of characters stalls the page for seconds; such a line is shown unwrapped, where the
// editor draws only the part in view.
export const kNajdlhsiZalomeny = 500000;

function DlhyRiadok(doc) {
    if (doc.length <= kNajdlhsiZalomeny) return false;
    for (const r of doc.iterLines()) if (r.length > kNajdlhsiZalomeny) return true;
    return false;
}

// Whether an edit made a line too long to wrap: only the lines it touched can be.
function PredlzilRiadok(u) {
    let dlhy = false;
    const doc = u.state.doc;
    u.changes.iterChangedRanges((_a, _b, od, po) => {
        if (dlhy) return;
        const prvy = doc.lineAt(od).number, posledny = doc.lineAt(po).number;
        for (const r of doc.iterLines(prvy, posledny + 1)) {
            if (r.length > kNajdlhsiZalomeny) {
                dlhy = true;
                return;
            }
        }
    });
    return dlhy;
}

// --- big texts in slices ------------------------------------------------------------------

// A text of tens or hundreds of megabytes is turned into the editor's document, and back into
// code units, a slice at a time, the browser drawing and answering in between: no task holds
// the page for long.
const kKus = 1 << 20;       // code units in a slice
const kNaJedenRaz = 30;     // ms of slices before the browser gets its turn
const dekoder16 = new TextDecoder("utf-16le");

const Odovzdaj = () => new Promise((hotovo) => {
    if (globalThis.scheduler?.yield) return scheduler.yield().then(hotovo);
    const k = new MessageChannel();
    k.port1.onmessage = () => hotovo();
    k.port2.postMessage(0);
});

// The editor's document for a text given as a string or as the code units of one, and
// whether a line of it is too long to wrap: { doc, dlhy }, for TPanel's Nastav and Nahrad.
export async function Dokument(text) {
    const kody = typeof text !== "string";
    const n = text.length;
    let doc = null, riadok = 0, dlhy = false, t0 = performance.now();
    for (let od = 0; od < n;) {
        let po = Math.min(n, od + kKus);
        if (po < n) {
            // At a line's end where there is one; never between the halves of a surrogate pair.
            const lf = kody ? text.lastIndexOf(10, po - 1) : text.lastIndexOf("\n", po - 1);
            const c = kody ? text[po - 1] : text.charCodeAt(po - 1);
            if (lf >= od) po = lf + 1;
            else if (c >= 0xd800 && c < 0xdc00) --po;
        }
        const riadky = (kody ? dekoder16.decode(text.subarray(od, po)) : text.slice(od, po)).split("\n");
        for (let i = 0; i < riadky.length; ++i) {
            riadok = (i ? 0 : riadok) + riadky[i].length;
            if (riadok > kNajdlhsiZalomeny) dlhy = true;
        }
        const kus = Text.of(riadky);
        doc = doc ? doc.append(kus) : kus;
        od = po;
        if (performance.now() - t0 > kNaJedenRaz) {
            await Odovzdaj();
            t0 = performance.now();
        }
    }
    return { doc: doc ?? Text.empty, dlhy };
}

// The code units of a document (a snapshot: the pane may change meanwhile), for the worker.
export async function KodyDokumentu(doc) {
    const k = new Uint16Array(doc.length);
    let poz = 0, t0 = performance.now();
    for (let od = 0; od < doc.length; od += kKus) {
        const s = doc.sliceString(od, Math.min(doc.length, od + kKus));
        for (let i = 0; i < s.length; ++i) k[poz++] = s.charCodeAt(i);
        if (performance.now() - t0 > kNaJedenRaz) {
            await Odovzdaj();
            t0 = performance.now();
        }
    }
    return k;
}

// A pasted text this long is built in slices too, and then goes in as one paste.
const kVelkeVlozenie = 1 << 20;

// --- what a pane knows of its text -------------------------------------------------------

// Besides its text a pane knows where the text came from (the source pane: the file's format
// and name). Both change in one step, so that undo brings back both.
const nastavUdaje = StateEffect.define();
const udaje = StateField.define({
    create: () => null,
    update(v, tr) {
        for (const e of tr.effects) if (e.is(nastavUdaje)) v = e.value;
        return v;
    },
});
const vratenieUdajov = invertedEffects.of((tr) => {
    for (const e of tr.effects) if (e.is(nastavUdaje)) return [nastavUdaje.of(tr.startState.field(udaje))];
    return [];
});
// A change whose lines the pane knows already: the watch for long lines leaves it alone.
const znameRiadky = Annotation.define();

export class TPanel {
    // `meno` is the pane's accessible name, `prikazy` key bindings that go before the
    // editor's own, `rozsirenia` further extensions (the doubtful words' marks);
    // `priDlhomRiadku` is told when wrapping stops or starts again for a long line; `zaciatok`
    // is what the pane knows of its text at first (see Udaje).
    constructor(rodic, { meno, nadpis, prikazy = [], rozsirenia = [], priDlhomRiadku = () => {}, zaciatok = null }) {
        this.lamanie = new Compartment();
        this.priDlhomRiadku = priDlhomRiadku;
        this.dlhy = false;
        // Typing in a text of millions of lines checks only the lines it touches.
        const strazca = EditorView.updateListener.of((u) => {
            if (u.docChanged && !u.transactions.some((t) => t.annotation(znameRiadky)) &&
                (this.dlhy || PredlzilRiadok(u)))
                queueMicrotask(() => this.Zalamuj());
        });
        // A big paste is built in slices before it goes in.
        const vlozenie = EditorView.domEventHandlers({
            paste: (e, view) => {
                const text = e.clipboardData?.getData("text/plain") ?? "";
                if (text.length < kVelkeVlozenie || view.state.readOnly) return false;
                e.preventDefault();
                Dokument(text.replace(/\r\n?/g, "\n")).then((d) => this.Vloz(d));
                return true;
            },
        });
        this.rozsirenia = (lamat) => [
            strazca,
            vlozenie,
            udaje.init(() => zaciatok),
            vratenieUdajov,
            Prec.highest(keymap.of(prikazy)),
            history(),
            drawSelection(),
            highlightSpecialChars(),
            keymap.of([...defaultKeymap, ...historyKeymap]),
            this.lamanie.of(lamat && !this.dlhy ? EditorView.lineWrapping : []),
            EditorView.contentAttributes.of({
                "aria-label": meno, ...(nadpis ? { "aria-labelledby": nadpis } : {}),
                spellcheck: "false", autocorrect: "off", autocapitalize: "off",
            }),
            ...rozsirenia,
        ];
        this.lamat = true;
        this.view = new EditorView({
            parent: rodic,
            state: EditorState.create({ doc: "", extensions: this.rozsirenia(true) }),
        });
    }

    Text() {
        return this.view.state.doc.toString();
    }

    Dlzka() {
        return this.view.state.doc.length;
    }

    // What the pane knows of its text besides the text (given to Nahrad or Vymaz).
    Udaje() {
        return this.view.state.field(udaje);
    }

    // Puts in a new text (a string or a Dokument), as a new document: the selection goes to
    // its start and the undo history starts afresh, as for a conversion's result. `efekty` go
    // with it (the marks).
    Nastav(text, efekty = []) {
        const { doc, dlhy } = typeof text === "string"
            ? { doc: Text.of(text.split("\n")), dlhy: null } : text;
        this.dlhy = dlhy ?? DlhyRiadok(doc);
        this.view.setState(EditorState.create({ doc, extensions: this.rozsirenia(this.lamat) }));
        this.priDlhomRiadku(this.dlhy);
        if (efekty.length)
            this.view.dispatch({ effects: efekty, annotations: Transaction.addToHistory.of(false) });
    }

    // Replaces the whole text with a Dokument, and what the pane knows of it with `u`, as one
    // edit that undo takes back (an opened file).
    Nahrad(dokument, u) {
        this.Zmen({ from: 0, to: this.Dlzka() }, dokument, "input.open", u, { anchor: 0 });
    }

    // Puts a Dokument in place of the selection, as a paste does.
    Vloz(dokument) {
        const { from, to } = this.view.state.selection.main;
        this.Zmen({ from, to }, dokument, "input.paste", undefined, { anchor: from + dokument.doc.length });
    }

    Zmen({ from, to }, { doc, dlhy }, userEvent, u, selection) {
        // Where a long line may stay outside the change, the watch looks at the whole text.
        const znamy = !this.dlhy || (from === 0 && to === this.Dlzka());
        this.view.dispatch({
            changes: { from, to, insert: doc },
            selection,
            effects: u !== undefined ? nastavUdaje.of(u) : [],
            annotations: [isolateHistory.of("full"), ...(znamy ? [znameRiadky.of(true)] : [])],
            userEvent,
            scrollIntoView: true,
        });
        if (!znamy) return;
        // The new text's lines are known; only those at its ends joined others.
        const d = this.view.state.doc;
        const dlhe = dlhy || d.lineAt(from).length > kNajdlhsiZalomeny ||
            d.lineAt(from + doc.length).length > kNajdlhsiZalomeny;
        if (dlhe === this.dlhy) return;
        this.dlhy = dlhe;
        this.view.dispatch({
            effects: this.lamanie.reconfigure(this.lamat && !dlhe ? EditorView.lineWrapping : []),
            annotations: Transaction.addToHistory.of(false),
        });
        this.priDlhomRiadku(dlhe);
    }

    // Replaces the whole text as an edit, which undo takes back; what the pane knows of its
    // text becomes `u`.
    Vymaz(u = null) {
        this.view.dispatch({
            changes: { from: 0, to: this.Dlzka(), insert: "" },
            effects: nastavUdaje.of(u), userEvent: "delete",
        });
    }

    Lamanie(lamat) {
        if (lamat === this.lamat) return;
        this.lamat = lamat;
        this.Zalamuj(true);
    }

    // Wraps as the setting says, unless a line is too long for it.
    Zalamuj(vzdy = false) {
        const dlhy = DlhyRiadok(this.view.state.doc);
        if (dlhy === this.dlhy && !vzdy) return;
        const zmena = dlhy !== this.dlhy;
        this.dlhy = dlhy;
        this.view.dispatch({
            effects: this.lamanie.reconfigure(this.lamat && !dlhy ? EditorView.lineWrapping : []),
        });
        if (zmena) this.priDlhomRiadku(dlhy);
    }
}
