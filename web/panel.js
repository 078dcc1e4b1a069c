// A text pane: a CodeMirror editor, which draws only the lines in view (and of a very long
// line only the part in view), so that text of any size stays smooth. It keeps the text as
// the module gives it: lines joined by LF; CodeMirror never changes it.
import { Compartment, EditorState, Prec, Transaction } from "@codemirror/state";
import { EditorView, drawSelection, highlightSpecialChars, keymap } from "@codemirror/view";
import { defaultKeymap, history, historyKeymap } from "@codemirror/commands";

export class TPanel {
    // `meno` is the pane's accessible name, `prikazy` key bindings that go before the
    // editor's own, `rozsirenia` further extensions (the doubtful words' marks).
    constructor(rodic, { meno, nadpis, prikazy = [], rozsirenia = [] }) {
        this.lamanie = new Compartment();
        this.rozsirenia = (lamat) => [
            Prec.highest(keymap.of(prikazy)),
            history(),
            drawSelection(),
            highlightSpecialChars(),
            keymap.of([...defaultKeymap, ...historyKeymap]),
            this.lamanie.of(lamat ? EditorView.lineWrapping : []),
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
        this.view.setState(EditorState.create({ doc: text, extensions: this.rozsirenia(this.lamat) }));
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
        this.view.dispatch({ effects: this.lamanie.reconfigure(lamat ? EditorView.lineWrapping : []) });
    }
}
