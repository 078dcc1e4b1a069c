// The doubtful words of the result pane: underlined in a mirror of the text area that lies
// behind it, their other forms offered in a menu on click or the context-menu key, F8 and
// Shift+F8 moving between them. A mark is [start, length, other forms] in the pane's text.
// Editing a marked word takes its mark away; a new conversion replaces them all.
const KUS = 4096;

export class TZnacky {
    constructor(pole, zrkadlo, ponuka) {
        this.pole = pole;
        this.zrkadlo = zrkadlo;
        this.ponuka = ponuka;
        this.znacky = [];
        this.text = pole.value;
        pole.addEventListener("input", () => this.PoZmene());
        pole.addEventListener("scroll", () => this.Posun());
        // A new width wraps the lines anew: the marks in sight change.
        new ResizeObserver(() => this.Posun()).observe(pole);
        pole.addEventListener("click", () => {
            if (pole.selectionStart === pole.selectionEnd) this.Ponukni(pole.selectionStart);
        });
        pole.addEventListener("contextmenu", (e) => {
            if (this.Ponukni(pole.selectionStart)) e.preventDefault();
        });
        pole.addEventListener("keydown", (e) => {
            if (e.key === "F10" && e.shiftKey && this.Ponukni(pole.selectionStart)) e.preventDefault();
        });
        ponuka.addEventListener("keydown", (e) => this.KlavesPonuky(e));
        ponuka.addEventListener("focusout", (e) => {
            if (!ponuka.contains(e.relatedTarget)) this.ZavriPonuku(false);
        });
    }

    // Puts in a conversion's result and its marks.
    Nastav(text, znacky) {
        this.ZavriPonuku(false);
        this.pole.value = text;
        this.text = text;
        this.znacky = znacky;
        this.Vykresli();
    }

    // Selects the next mark after the selection (the previous one before it with `spat`),
    // going round at the ends.
    Dalsia(spat) {
        if (this.znacky.length === 0) return;
        const z = this.znacky;
        let i;
        if (spat) {
            i = z.findLastIndex((m) => m[0] + m[1] <= this.pole.selectionStart);
            if (i < 0) i = z.length - 1;
        } else {
            i = z.findIndex((m) => m[0] >= this.pole.selectionEnd);
            if (i < 0) i = 0;
        }
        this.pole.focus();
        this.pole.setSelectionRange(z[i][0], z[i][0] + z[i][1]);
        this.Ukaz(i);
    }

    Index(poz) {
        return this.znacky.findIndex((m) => m[0] <= poz && poz <= m[0] + m[1]);
    }

    // Offers the other forms of the mark at `poz`; false when there is none.
    Ponukni(poz) {
        const i = this.Index(poz);
        if (i < 0) return false;
        const [zaciatok, dlzka, ine] = this.znacky[i];
        this.ponuka.replaceChildren(...ine.map((tvar) => {
            const b = document.createElement("button");
            b.type = "button";
            b.setAttribute("role", "menuitem");
            b.tabIndex = -1;
            b.textContent = tvar;
            b.addEventListener("click", () => this.Vyber(zaciatok, dlzka, tvar));
            return b;
        }));
        const obdlznik = this.Ukaz(i);
        this.ponuka.hidden = false;
        this.ponuka.style.left = `${obdlznik.left + window.scrollX}px`;
        this.ponuka.style.top = `${obdlznik.bottom + window.scrollY}px`;
        this.ponuka.firstChild.focus();
        return true;
    }

    // Scrolls the mark `i` into view; its rectangle on the screen.
    Ukaz(i) {
        const [zaciatok, dlzka] = this.znacky[i];
        const p = this.pole.getBoundingClientRect();
        const s = this.Obdlznik(zaciatok, zaciatok + dlzka);
        if (s.top < p.top || s.bottom > p.bottom)
            this.pole.scrollTop += s.top - p.top - p.height / 3;
        this.Posun();
        return this.Obdlznik(zaciatok, zaciatok + dlzka);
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
        } else {
            return;
        }
        e.preventDefault();
    }

    ZavriPonuku(spatDoPola) {
        if (this.ponuka.hidden) return;
        this.ponuka.hidden = true;
        this.ponuka.replaceChildren();
        if (spatDoPola) this.pole.focus();
    }

    // Puts a form in as typing would, so that undo takes it back in one step.
    Vyber(zaciatok, dlzka, tvar) {
        this.ZavriPonuku(true);
        this.pole.setSelectionRange(zaciatok, zaciatok + dlzka);
        if (!document.execCommand("insertText", false, tvar)) {
            this.pole.setRangeText(tvar, zaciatok, zaciatok + dlzka, "end");
            this.PoZmene();
        }
    }

    // After an edit: the marks that it touched go, those after it move.
    PoZmene() {
        const novy = this.pole.value, stary = this.text;
        this.text = novy;
        if (this.znacky.length === 0) return;
        let od = 0;
        const min = Math.min(novy.length, stary.length);
        while (od < min && novy.charCodeAt(od) === stary.charCodeAt(od)) ++od;
        let koniec = 0;
        while (koniec < min - od &&
               novy.charCodeAt(novy.length - 1 - koniec) === stary.charCodeAt(stary.length - 1 - koniec))
            ++koniec;
        const doStareho = stary.length - koniec;  // the changed part of the old text: [od, doStareho)
        const posun = novy.length - stary.length;
        this.znacky = this.znacky.flatMap((m) => {
            if (m[0] + m[1] < od || (m[0] + m[1] === od && doStareho > od)) return [m];
            if (m[0] > doStareho || (m[0] === doStareho && doStareho > od)) return [[m[0] + posun, m[1], m[2]]];
            return [];
        });
        this.Vykresli();
    }

    // Builds the mirror: the text, transparent, behind the text area, in text nodes of KUS
    // characters, for the browser measures a place in a text node from the node's start.
    Vykresli() {
        const uzly = [];
        const text = this.znacky.length ? this.text + "\n" : "";
        for (let i = 0; i < text.length; i += KUS) uzly.push(document.createTextNode(text.slice(i, i + KUS)));
        this.zrkadlo.replaceChildren(...uzly);
        this.Posun();
    }

    // The text node and the offset in it of the place `poz` of the text; a place where a
    // node ends is taken at that node's end.
    Miesto(poz, koniec) {
        const i = Math.floor((koniec ? poz - 1 : poz) / KUS);
        return [this.zrkadlo.childNodes[i], poz - i * KUS];
    }

    Rozsah(zaciatok, koniec) {
        const [startContainer, startOffset] = this.Miesto(zaciatok, false);
        const [endContainer, endOffset] = this.Miesto(koniec, true);
        return { startContainer, startOffset, endContainer, endOffset };
    }

    // The rectangle of the text at [zaciatok, koniec) in the mirror.
    Obdlznik(zaciatok, koniec) {
        const r = this.Rozsah(zaciatok, koniec);
        const rozsah = document.createRange();
        rozsah.setStart(r.startContainer, r.startOffset);
        rozsah.setEnd(r.endContainer, r.endOffset);
        return rozsah.getBoundingClientRect();
    }

    // Underlines the marks in sight by a highlight of the browser: found by bisection, so
    // that tens of thousands of marks cost no more than those on the screen. A browser
    // without highlights shows no underline; the marks work all the same.
    Podciarkni() {
        if (!globalThis.CSS || !CSS.highlights) return;
        const zvyraznenie = new Highlight();
        const p = this.zrkadlo.getBoundingClientRect();
        const z = this.znacky;
        let od = 0, po = z.length;
        while (od < po) {
            const stred = (od + po) >> 1;
            if (this.Obdlznik(z[stred][0], z[stred][0] + z[stred][1]).bottom < p.top) od = stred + 1;
            else po = stred;
        }
        for (let i = od; i < z.length; ++i) {
            if (this.Obdlznik(z[i][0], z[i][0] + z[i][1]).top > p.bottom) break;
            zvyraznenie.add(new StaticRange(this.Rozsah(z[i][0], z[i][0] + z[i][1])));
        }
        CSS.highlights.set("lexadra-neiste", zvyraznenie);
    }

    Posun() {
        this.zrkadlo.scrollTop = this.pole.scrollTop;
        this.zrkadlo.scrollLeft = this.pole.scrollLeft;
        if (!this.caka) {
            this.caka = true;
            requestAnimationFrame(() => {
                this.caka = false;
                this.Podciarkni();
            });
        }
    }
}
