// The settings, as the form shows them and as the browser's local storage keeps them. The
// start values are the program's own, except two for a newcomer: the page starts by
// stripping the diacritics, the common job, so that the first Konvertovať changes the text,
// and by replacing the result, since one who presses Konvertovať twice expects one result.
const KLUC = "lexadra.nastavenie";
const START = {
    diakritika: 1, jazyk: 2, velkost: 0, nahradit: false, pocet: 0, pripojit: 0,
    mobil: false, lamanie: true,
};

// The settings that the form shows.
export function Precitaj(form) {
    const p = form.elements;
    return {
        diakritika: Number(p.diakritika.value),
        jazyk: Number(p.jazyk.value),
        velkost: Number(p.velkost.value),
        nahradit: p.nahradit.checked,
        // The program takes any 32-bit count; an empty or broken field counts as 0.
        pocet: Math.max(-2147483648, Math.min(2147483647, Math.trunc(Number(p.pocet.value)) || 0)),
        pripojit: Number(p.pripojit.value),
        mobil: p.mobil.checked,
        lamanie: p.lamanie.checked,
    };
}

export function Zobraz(form, v) {
    const p = form.elements;
    for (const meno of ["diakritika", "jazyk", "velkost", "pripojit"]) p[meno].value = String(v[meno]);
    p.nahradit.checked = v.nahradit;
    p.pocet.value = String(v.pocet);
    p.mobil.checked = v.mobil;
    p.lamanie.checked = v.lamanie;
}

// The kept settings, each missing or broken one at its start value.
export function Nacitaj() {
    let ulozene = {};
    try {
        ulozene = JSON.parse(localStorage.getItem(KLUC)) || {};
    } catch {
        ulozene = {};
    }
    const v = { ...START };
    for (const k of Object.keys(START))
        if (typeof ulozene[k] === typeof START[k]) v[k] = ulozene[k];
    return v;
}

export function Uloz(v) {
    try {
        localStorage.setItem(KLUC, JSON.stringify(v));
    } catch {
        // A browser that keeps nothing still converts.
    }
}
