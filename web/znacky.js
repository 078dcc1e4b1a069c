// The doubtful words of the result pane: a wavy line under each (a decoration of the
// editor, drawn only in view), their other forms offered in a menu on a click or a tap, the
// context-menu key or Shift+F10, F8 and Shift+F8 moving between them and announcing the
// word and its forms to a screen reader. A mark is [start, length, other forms] in the
// pane's text. Editing a marked word takes its mark away, "ponechať" too; undo brings it
// back and redo takes it again; a new conversion replaces them all. A form chosen from the
// menu, and a word kept by "ponechať", are handed to `priVolbe` to be remembered.
import { RangeSet, StateEffect, StateField, Transaction } from "@codemirror/state";
import { Decoration, EditorView } from "@codemirror/view";
import { invertedEffects, isolateHistory } from "@codemirror/commands";

const kPonechat = "ponechať";

// Marks as ranges whose decoration carries the word's other forms. Each is an element of
// its own, a mark that a screen reader reaches with the word and its forms as it reads the
// pane.
const Ozdoba = (ine) => Decoration.mark({
    class: "cm-neiste", ine, tagName: "mark",
    attributes: { "aria-description": `neisté slovo, iné tvary: ${ine.join(", ")}` },
});
const Mapuj = (znacky, zmeny) => znacky.flatMap((z) => {
    const from = zmeny.mapPos(z.from, 1), to = zmeny.mapPos(z.to, -1);
    return from < to ? [{ from, to, ine: z.ine }] : [];
});

// All marks anew (a conversion), marks back (undo), a mark away ("ponechať").
const nastav = StateEffect.define();
const pridaj = StateEffect.define({ map: Mapuj });
const odober = StateEffect.define({ map: Mapuj });

const Rozsahy = (znacky) => znacky.map((z) => Ozdoba(z.ine).range(z.from, z.to));

const pole = StateField.define({
    create: () => Decoration.none,
    update(set, tr) {
        // A mark that an edit touches goes: the word is no longer the one restored.
        if (!tr.changes.empty)
            set = set.update({ filter: (from, to) => !tr.changes.touchesRange(from, to) }).map(tr.changes);
        for (const e of tr.effects) {
            if (e.is(nastav)) set = e.value;
            else if (e.is(pridaj)) set = set.update({ add: Rozsahy(e.value), sort: true });
            else if (e.is(odober))
                for (const z of e.value)
                    set = set.update({ filterFrom: z.from, filterTo: z.to, filter: (f, t) => f !== z.from || t !== z.to });
        }
        return set;
    },
    provide: (f) => EditorView.decorations.from(f),
});

// What undo does to the marks: it brings back those that the step took away, and what it
// brought back, redo takes again.
const Zoznam = (set, od = 0, po = 1e18) => {
    const z = [];
    set.between(od, po, (from, to, d) => { z.push({ from, to, ine: d.spec.ine }); });
    return z;
};
const vratenie = invertedEffects.of((tr) => {
    const efekty = [];
    if (!tr.changes.empty) {
        const zasiahnute = [];
        tr.startState.field(pole).between(0, tr.startState.doc.length, (from, to, d) => {
            if (tr.changes.touchesRange(from, to)) zasiahnute.push({ from, to, ine: d.spec.ine });
        });
        // In the coordinates of the text as undo leaves it: the text before this step.
        if (zasiahnute.length) efekty.push(pridaj.of(zasiahnute));
    }
    for (const e of tr.effects) {
        if (e.is(odober)) efekty.push(pridaj.of(e.value));
        else if (e.is(pridaj) && tr.changes.empty) efekty.push(odober.of(e.value));
    }
    return efekty;
});

export const rozsirenie = [pole, vratenie];

// Tells `f` the number of marks whenever an edit, a choice, undo or redo changes it.
export const priZmenePoctu = (f) => EditorView.updateListener.of((u) => {
    const n = u.state.field(pole).size;
    if (u.startState.field(pole).size !== n) f(n);
});

export class TZnacky {
    // `panel` is the result pane (TPanel), `ponuka` the menu's element, `oznam` a live
    // region for what a screen reader should say, `priVolbe` what learns the form that the
    // user chose.
    constructor(panel, ponuka, oznam, priVolbe = () => {}) {
        this.panel = panel;
        this.ponuka = ponuka;
        this.oznam = oznam;
        this.priVolbe = priVolbe;
        ponuka.addEventListener("keydown", (e) => this.KlavesPonuky(e));
        ponuka.addEventListener("focusout", (e) => {
            if (!ponuka.contains(e.relatedTarget)) this.ZavriPonuku(false);
        });
        document.addEventListener("pointerdown", (e) => {
            if (!this.ponuka.hidden && !this.ponuka.contains(e.target)) this.ZavriPonuku(false);
        });
    }

    // The pane's handlers and keys, for TPanel.
    Obsluha() {
        return EditorView.domEventHandlers({
            click: (e, view) => {
                if (e.button !== 0 || !view.state.selection.main.empty) return false;
                const poz = view.posAtCoords({ x: e.clientX, y: e.clientY });
                return poz !== null && this.Ponukni(poz);
            },
            contextmenu: (e, view) => {
                const poz = view.posAtCoords({ x: e.clientX, y: e.clientY });
                if (poz === null || !this.Ponukni(poz)) return false;
                e.preventDefault();
                return true;
            },
        });
    }

    Klavesy() {
        const ponukni = (view) => this.Ponukni(view.state.selection.main.head);
        return [
            { key: "F8", run: () => { this.Dalsia(false); return true; } },
            { key: "Shift-F8", run: () => { this.Dalsia(true); return true; } },
            { key: "Shift-F10", run: ponukni },
            { key: "ContextMenu", run: ponukni },
        ];
    }

    get view() {
        return this.panel.view;
    }

    Vsetky() {
        return Zoznam(this.view.state.field(pole));
    }

    Pocet() {
        return this.view.state.field(pole).size;
    }

    // Puts in a conversion's result and its marks.
    Nastav(text, znacky) {
        this.ZavriPonuku(false);
        const ranges = znacky.map(([od, dlzka, ine]) => Ozdoba(ine).range(od, od + dlzka));
        this.panel.Nastav(text, [nastav.of(RangeSet.of(ranges, true))]);
    }

    // Selects the next mark after the selection (the previous one before it with `spat`),
    // going round at the ends, and says which word it is and its forms.
    Dalsia(spat) {
        const z = this.Vsetky();
        if (z.length === 0) {
            this.Povedz("Žiadne neisté slová.");
            return;
        }
        const sel = this.view.state.selection.main;
        let i;
        if (spat) {
            i = z.findLastIndex((m) => m.to <= sel.from);
            if (i < 0) i = z.length - 1;
        } else {
            i = z.findIndex((m) => m.from >= sel.to);
            if (i < 0) i = 0;
        }
        this.view.focus();
        this.view.dispatch({
            selection: { anchor: z[i].from, head: z[i].to },
            effects: EditorView.scrollIntoView(z[i].from, { y: "center" }),
        });
        const slovo = this.view.state.sliceDoc(z[i].from, z[i].to);
        this.Povedz(`Neisté slovo ${i + 1} z ${z.length}: ${slovo}. Iné tvary: ${z[i].ine.join(", ")}.`);
    }

    Povedz(text) {
        // The same words again must be said again: the region changes first.
        this.oznam.textContent = "";
        requestAnimationFrame(() => { this.oznam.textContent = text; });
    }

    // The mark at `poz` (its ends included), or null.
    Na(poz) {
        let najdena = null;
        this.view.state.field(pole).between(poz, poz, (from, to, d) => {
            najdena = { from, to, ine: d.spec.ine };
            return false;
        });
        return najdena;
    }

    // Offers the other forms of the mark at `poz`, and "ponechať"; false when there is none.
    Ponukni(poz) {
        const z = this.Na(poz);
        if (!z) return false;
        const polozka = (text, akcia, trieda) => {
            const b = document.createElement("button");
            b.type = "button";
            b.setAttribute("role", "menuitem");
            b.tabIndex = -1;
            b.textContent = text;
            if (trieda) b.className = trieda;
            b.addEventListener("click", akcia);
            return b;
        };
        this.ponuka.replaceChildren(
            ...z.ine.map((tvar) => polozka(tvar, () => this.Vyber(z, tvar))),
            polozka(kPonechat, () => this.Ponechaj(z), "ponechat"));
        this.view.dispatch({ effects: EditorView.scrollIntoView(z.from, { y: "nearest" }) });
        this.ponuka.hidden = false;
        this.Umiestni(z);
        this.ponuka.firstChild.focus();
        return true;
    }

    // Below the word, within the window.
    Umiestni(z) {
        const s = this.view.coordsAtPos(z.from) || this.view.dom.getBoundingClientRect();
        const m = this.ponuka.getBoundingClientRect();
        let left = Math.min(s.left, window.innerWidth - m.width - 4);
        let top = s.bottom + 2;
        if (top + m.height > window.innerHeight) top = Math.max(0, s.top - m.height - 2);
        this.ponuka.style.left = `${Math.max(0, left) + window.scrollX}px`;
        this.ponuka.style.top = `${top + window.scrollY}px`;
    }

    KlavesPonuky(e) {
        const polozky = [...this.ponuka.children];
        const i = polozky.indexOf(document.activeElement);
        if (e.key === "ArrowDown" || e.key === "ArrowUp") {
            const krok = e.key === "ArrowDown" ? 1 : polozky.length - 1;
            polozky[(i + krok) % polozky.length].focus();
        } else if (e.key === "Home") {
            polozky[0].focus();
        } else if (e.key === "End") {
            polozky[polozky.length - 1].focus();
        } else if (e.key === "Escape") {
            this.ZavriPonuku(true);
        } else if (e.key === "Tab") {
            // The focus stays in the menu until it closes.
            const krok = e.shiftKey ? polozky.length - 1 : 1;
            polozky[(i + krok) % polozky.length].focus();
        } else {
            return;
        }
        e.preventDefault();
        e.stopPropagation();
    }

    ZavriPonuku(spatDoPola) {
        if (this.ponuka.hidden) return;
        this.ponuka.hidden = true;
        this.ponuka.replaceChildren();
        if (spatDoPola) this.view.focus();
    }

    // Puts a form in, as one step that undo takes back with the mark.
    Vyber(z, tvar) {
        this.ZavriPonuku(true);
        this.view.dispatch({
            changes: { from: z.from, to: z.to, insert: tvar },
            selection: { anchor: z.from + tvar.length },
            annotations: [isolateHistory.of("full"), Transaction.userEvent.of("input.neiste")],
        });
        this.priVolbe(tvar);
    }

    Ponechaj(z) {
        this.ZavriPonuku(true);
        this.view.dispatch({
            effects: odober.of([z]),
            annotations: [isolateHistory.of("full"), Transaction.userEvent.of("neiste.ponechat")],
        });
        this.priVolbe(this.view.state.sliceDoc(z.from, z.to));
    }
}
