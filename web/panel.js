// A text pane: a CodeMirror editor, which draws only the lines in view (and of a very long
// line only the part in view), so that text of any size stays smooth. It keeps the text as
// the module gives it: lines joined by LF; CodeMirror never changes it.
import { Compartment, EditorState, Prec, Transaction } from "@codemirror/state";
import { EditorView, drawSelection, highlightSpecialChars, keymap } from "@codemirror/view";
import { defaultKeymap, history, historyKeymap } from "@codemirror/commands";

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

export class TPanel {
    // `meno` is the pane's accessible name, `prikazy` key bindings that go before the
    // editor's own, `rozsirenia` further extensions (the doubtful words' marks);
    // `priDlhomRiadku` is told when wrapping stops or starts again for a long line.
    constructor(rodic, { meno, nadpis, prikazy = [], rozsirenia = [], priDlhomRiadku = () => {} }) {
        this.lamanie = new Compartment();
        this.priDlhomRiadku = priDlhomRiadku;
        this.dlhy = false;
        // Typing in a text of millions of lines checks only the lines it touches.
        const strazca = EditorView.updateListener.of((u) => {
            if (u.docChanged && (this.dlhy || PredlzilRiadok(u))) queueMicrotask(() => this.Zalamuj());
        });
        this.rozsirenia = (lamat) => [
            strazca,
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

    // Puts in a new text, as a new document: the selection goes to its start and the undo
    // history starts afresh, as when a file is opened. `efekty` go with it (the marks).
    Nastav(text, efekty = []) {
        const state = EditorState.create({ doc: text, extensions: [] });
        this.dlhy = DlhyRiadok(state.doc);
        this.view.setState(EditorState.create({ doc: state.doc, extensions: this.rozsirenia(this.lamat) }));
        this.priDlhomRiadku(this.dlhy);
        if (efekty.length)
            this.view.dispatch({ effects: efekty, annotations: Transaction.addToHistory.of(false) });
    }

    // Replaces the whole text as an edit, which undo takes back.
    Vymaz() {
        this.view.dispatch({ changes: { from: 0, to: this.Dlzka(), insert: "" }, userEvent: "delete" });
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
