#include "ui/settings_dialog/UNastavenie.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/mierka.h"
#include "ui/settings_dialog/stranky.h"

namespace {

// The item of RGDiakritika that restores diacritics.
constexpr int kDoplnit = 4;

// Places a control at its designed spot, never smaller than the font needs.
void Umiestni(QWidget *w, int x, int y, int sirka, int vyska) {
    const QSize potrebna = w->minimumSizeHint();
    w->setGeometry(Mierka(x), Mierka(y), std::max(Mierka(sirka), potrebna.width()),
                   std::max(Mierka(vyska), potrebna.height()));
}

// One control of a row on a page: its designed left edge and width.
struct TMiesto {
    QWidget *Ovladac;
    int X;
    int Sirka;
    bool Rastie = true;  // false: exactly the designed width
};

// A row of controls at their designed left edges and widths; a control that needs more room
// than designed gets it and pushes the rest of the row to the right. Where the row would then
// reach past the page's margin, it starts further left.
QHBoxLayout *Riadok(std::initializer_list<TMiesto> miesta) {
    auto *riadok = new QHBoxLayout;
    riadok->setSpacing(0);
    int x = 0;
    for (const TMiesto &m : miesta) {
        const int medzera = std::max(Mierka(m.X) - x, x == 0 ? 0 : 4);
        const int sirka = m.Rastie ? std::max(Mierka(m.Sirka), m.Ovladac->minimumSizeHint().width())
                                   : Mierka(m.Sirka);
        if (x == 0)
            riadok->addSpacerItem(
                new QSpacerItem(medzera, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
        else
            riadok->addSpacing(medzera);
        riadok->addWidget(m.Ovladac);
        m.Ovladac->setFixedWidth(sirka);
        x += medzera + sirka;
    }
    riadok->addStretch();
    return riadok;
}

// A spin box without bounds that takes any text: what is not a whole 32-bit number counts
// as 0, and every change of the text is a new value. The plain QSpinBox drops keystrokes
// and silently reverts an empty field.
class TVolnySpinBox : public QSpinBox {
public:
    explicit TVolnySpinBox(QWidget *rodic) : QSpinBox(rodic) { setRange(INT_MIN, INT_MAX); }

protected:
    QValidator::State validate(QString &, int &) const override { return QValidator::Acceptable; }
    int valueFromText(const QString &text) const override {
        bool ok = false;
        const int v = text.toInt(&ok);
        return ok ? v : 0;
    }
    // Also sidesteps Qt 6.4 showing INT_MIN with group separators.
    QString textFromValue(int v) const override { return QString::number(v); }
    void fixup(QString &) const override {}
};

// A radio group without a caption, its items in two columns, the first filled top to bottom.
QGroupBox *SkupinaVolieb(QWidget *rodic, const char *meno,
                         std::initializer_list<const char *> polozky, QButtonGroup *&skupina) {
    auto *box = new QGroupBox(rodic);
    box->setObjectName(QString::fromLatin1(meno));
    skupina = new QButtonGroup(box);
    auto *mriezka = new QGridLayout(box);
    const int n = int(polozky.size());
    const int riadkov = (n + 1) / 2;
    int i = 0;
    for (const char *text : polozky) {
        auto *volba = new QRadioButton(QString::fromUtf8(text), box);
        volba->setFocusPolicy(Qt::ClickFocus);
        mriezka->addWidget(volba, i % riadkov, i / riadkov);
        skupina->addButton(volba, i);
        ++i;
    }
    // Tab enters the group at its chosen item only, so that Space there changes nothing; the
    // arrow keys move among the items, choosing as they go.
    QObject::connect(skupina, &QButtonGroup::buttonToggled, box,
                     [](QAbstractButton *volba, bool zvolena) {
                         volba->setFocusPolicy(zvolena ? Qt::StrongFocus : Qt::ClickFocus);
                     });
    return box;
}

// A page holding only a radio group at its top, across its full width. Pages are made as
// children of the dialog, so that they measure with the dialog's font.
QWidget *StrankaSoSkupinou(QGroupBox *box, int vyska) {
    auto *stranka = new QWidget(box->parentWidget());
    auto *rozlozenie = new QVBoxLayout(stranka);
    rozlozenie->setContentsMargins(0, 0, 0, 0);
    box->setParent(stranka);
    box->setFixedHeight(std::max(Mierka(vyska), box->sizeHint().height()));
    rozlozenie->addWidget(box);
    rozlozenie->addStretch();
    return stranka;
}

// How far the items of a radio group across a page keep from the page's right edge.
int PravyOkraj(const QGroupBox *skupina) {
    return skupina->contentsMargins().right() + skupina->layout()->contentsMargins().right();
}

void VyberPolozku(QButtonGroup *skupina, int index) {
    const auto tlacidla = skupina->buttons();
    index = std::clamp(index, 0, int(tlacidla.size()) - 1);
    skupina->button(index)->setChecked(true);
}

}  // namespace

TFNastavenie::TFNastavenie(QWidget *vlastnik)
    : QDialog(vlastnik, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Nastavenie"));
    QFont pismo = font();
    pismo.setPointSizeF(7.8);
    setFont(pismo);

    PCSettings = new TStranky(this);
    PCSettings->setObjectName(QStringLiteral("PCSettings"));
    PCSettings->PridajStranku(StrankaDiakritika(), QStringLiteral("Diakritika"));
    PCSettings->PridajStranku(StrankaVelkostPisma(), QStringLiteral("Veľkosť písma"));
    PCSettings->PridajStranku(StrankaNahradzovanie(), QStringLiteral("Nahradzovanie"));
    PCSettings->PridajStranku(StrankaVystup(), QStringLiteral("Výstup konvertovaného textu"));
    PCSettings->PridajStranku(StrankaSpecialne(), QStringLiteral("Špeciálne konverzie"));
    PCSettings->PridajStranku(StrankaDalsie(), QStringLiteral("Ďalšie nastavenia"));

    BPouzit = new QPushButton(QStringLiteral("&Použiť"), this);
    BPouzit->setObjectName(QStringLiteral("BPouzit"));
    BSpat = new QPushButton(QStringLiteral("&Späť"), this);
    BSpat->setObjectName(QStringLiteral("BSpat"));
    // Enter must not press a button that lacks the focus.
    for (QPushButton *b : {BPouzit, BSpat}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(BPouzit, &QPushButton::clicked, this, &QDialog::accept);
    connect(BSpat, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(Mierka(474), Mierka(345));
    PCSettings->setGeometry(0, 0, width(), Mierka(297));
    // Exactly as designed: the style's minimum width for push buttons is wider than the
    // captions need.
    BPouzit->setGeometry(Mierka(124), Mierka(308), Mierka(93), Mierka(30));
    BSpat->setGeometry(Mierka(260), Mierka(308), Mierka(92), Mierka(30));

    setTabOrder(PCSettings, BPouzit);
    setTabOrder(BPouzit, BSpat);

    PCSettings->NastavAktualnu(2);
    PCSettings->setFocus();
}

QWidget *TFNastavenie::StrankaDiakritika() {
    RGDiakritika = SkupinaVolieb(this, "RGDiakritika",
                                 {"väčší -> väčší", "väčší -> vacsi", "väčší -> va:c~s~i'",
                                  "va:c~s~i' -> väčší", "doplniť diakritiku"},
                                 SkupinaDiakritika);
    SkupinaDiakritika->button(kDoplnit)->setToolTip(QStringLiteral(
        "Doplní diakritiku do textu napísaného bez nej a v konvertovanom texte podčiarkne "
        "slová, pri ktorých si nie je istý."));
    connect(SkupinaDiakritika, &QButtonGroup::idToggled, this, [this](int id, bool zapnute) {
        if (zapnute) RGDiakritikaClick(id);
    });

    // The language belongs to restoring alone: it stands under that choice, in line with its
    // caption.
    CBJazyk = new QComboBox(RGDiakritika);
    CBJazyk->setObjectName(QStringLiteral("CBJazyk"));
    CBJazyk->addItems({QStringLiteral("slovenčina"), QStringLiteral("čeština"),
                       QStringLiteral("rozpoznať automaticky")});
    CBJazyk->setToolTip(QStringLiteral(
        "Udáva jazyk textu, do ktorého doplní diakritiku; pri automatickom rozpoznaní ho určí "
        "pre každý odsek zvlášť."));
    // So does the precise mode, under the language.
    ChBPresne = new QCheckBox(QStringLiteral("presnejšie (pomalšie)"), RGDiakritika);
    ChBPresne->setObjectName(QStringLiteral("ChBPresne"));
    ChBPresne->setToolTip(QStringLiteral(
        "Najtesnejšie rozhodnutia overí veľkým jazykovým modelom: doplní diakritiku presnejšie, "
        "no oveľa pomalšie. Model (asi 1,1 GB) sa raz stiahne."));
    const int odsadenie = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    auto *mriezka = static_cast<QGridLayout *>(RGDiakritika->layout());
    int riadok = 2;
    for (QWidget *w : {static_cast<QWidget *>(CBJazyk), static_cast<QWidget *>(ChBPresne)}) {
        auto *odsadeny = new QHBoxLayout;
        odsadeny->setContentsMargins(odsadenie, 0, 0, 0);
        odsadeny->addWidget(w);
        odsadeny->addStretch();
        mriezka->addLayout(odsadeny, riadok++, 1);
    }
    connect(CBJazyk, &QComboBox::currentIndexChanged, this, &TFNastavenie::CBJazykChange);
    connect(ChBPresne, &QCheckBox::toggled, this, &TFNastavenie::ChBPresneClick);
    return StrankaSoSkupinou(RGDiakritika, 75);
}

QWidget *TFNastavenie::StrankaVelkostPisma() {
    RGVelkostPisma =
        SkupinaVolieb(this, "RGVelkostPisma",
                      {"Zachovať", "VEĽKÉ PÍSMENÁ", "malé písmená", "Prvé Písmená Slov Veľké"},
                      SkupinaVelkostPisma);
    connect(SkupinaVelkostPisma, &QButtonGroup::idToggled, this, [this](int id, bool zapnute) {
        if (zapnute) RGVelkostPismaClick(id);
    });
    return StrankaSoSkupinou(RGVelkostPisma, 75);
}

QWidget *TFNastavenie::StrankaNahradzovanie() {
    auto *stranka = new QWidget(this);

    CBNahradzovanieVyber = new QComboBox(stranka);
    CBNahradzovanieVyber->setObjectName(QStringLiteral("CBNahradzovanieVyber"));
    // Kept in alphabetical order; nothing is chosen until the user picks an item.
    CBNahradzovanieVyber->addItems(
        {QStringLiteral("Nahradiť"), QStringLiteral("Nepoužiť"), QStringLiteral("Odstrániť")});
    CBNahradzovanieVyber->setCurrentIndex(-1);

    LZnakSlovo = new QLabel(QStringLiteral("znak/slovo"), stranka);
    LZnakSlovo->setObjectName(QStringLiteral("LZnakSlovo"));
    CBZnakSlovo = new QComboBox(stranka);
    CBZnakSlovo->setObjectName(QStringLiteral("CBZnakSlovo"));
    CBZnakSlovo->setEditable(true);
    CBZnakSlovo->addItems({QStringLiteral("'>'"), QStringLiteral("' '")});

    LZnakomSlovom = new QLabel(QStringLiteral("znakom/slovom"), stranka);
    LZnakomSlovom->setObjectName(QStringLiteral("LZnakomSlovom"));
    CBLZnakomSlovom = new QComboBox(stranka);
    CBLZnakomSlovom->setObjectName(QStringLiteral("CBLZnakomSlovom"));
    CBLZnakomSlovom->setEditable(true);
    CBLZnakomSlovom->addItem(QStringLiteral("prázdny riadok"));

    for (QComboBox *cb : {CBZnakSlovo, CBLZnakomSlovom}) {
        // Enter in the text must not add it to the list.
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setCurrentIndex(-1);
        cb->clearEditText();
    }

    auto *odstranitMedzery = new QCheckBox(QStringLiteral("ChBOdstranitMedzery"), stranka);
    odstranitMedzery->setObjectName(QStringLiteral("ChBOdstranitMedzery"));
    auto *odstranitZalomene = new QCheckBox(QStringLiteral("ChBOdstranitZalomeneRiadky"), stranka);
    odstranitZalomene->setObjectName(QStringLiteral("ChBOdstranitZalomeneRiadky"));

    CBPrazdneRiadky = new QCheckBox(QStringLiteral("Prázdne riadky nahradiť"), stranka);
    CBPrazdneRiadky->setObjectName(QStringLiteral("CBPrazdneRiadky"));
    CBPrazdneRiadky->setToolTip(QStringLiteral(
        "Povolí nahradenie prázdnych riadkov v zdrojovom súbore zadaným počtom riadkov."));

    const QString hintPoctu = QStringLiteral(
        "Udáva počet prázdnych riadkov, ktorými nahradí pôvodné prázdne riadky v zdrojovom "
        "súbore.");
    SENPrazdnychRiadkov = new TVolnySpinBox(stranka);
    SENPrazdnychRiadkov->setObjectName(QStringLiteral("SENPrazdnychRiadkov"));
    SENPrazdnychRiadkov->setToolTip(hintPoctu);
    auto *label1 = new QLabel(QStringLiteral("prázdnymi riadkami"), stranka);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setToolTip(hintPoctu);

    // The rows keep their designed order and left edges; the gaps between them shrink in
    // proportion when the tab rows leave less height than designed. On the right they keep
    // the margin that the radio groups of the other pages keep.
    auto *stlpec = new QVBoxLayout(stranka);
    stlpec->setContentsMargins(0, 0, PravyOkraj(RGDiakritika), 0);
    stlpec->setSpacing(2);
    stlpec->addStretch(4);
    stlpec->addLayout(Riadok({{CBNahradzovanieVyber, 20, 178}}));
    stlpec->addStretch(12);
    stlpec->addLayout(Riadok({{LZnakSlovo, 20, 67}, {CBZnakSlovo, 103, 179}}));
    stlpec->addStretch(9);
    stlpec->addLayout(Riadok({{LZnakomSlovom, 20, 97}, {CBLZnakomSlovom, 138, 178}}));
    stlpec->addStretch(36);
    stlpec->addLayout(Riadok({{odstranitMedzery, 39, 238}}));
    stlpec->addStretch(7);
    stlpec->addLayout(Riadok({{odstranitZalomene, 39, 218}}));
    stlpec->addStretch(7);
    // Read across, this row is one sentence. The spin box is as wide as its longest value,
    // -2147483648, needs: at the designed 38 px "100" showed as "00".
    stlpec->addLayout(
        Riadok({{CBPrazdneRiadky, 43, 169}, {SENPrazdnychRiadkov, 208, 48}, {label1, 261, 117}}));
    stlpec->addStretch(6);

    setTabOrder(odstranitMedzery, odstranitZalomene);
    setTabOrder(odstranitZalomene, CBNahradzovanieVyber);
    setTabOrder(CBNahradzovanieVyber, CBZnakSlovo);
    setTabOrder(CBZnakSlovo, CBLZnakomSlovom);
    setTabOrder(CBLZnakomSlovom, CBPrazdneRiadky);
    setTabOrder(CBPrazdneRiadky, SENPrazdnychRiadkov);

    connect(CBNahradzovanieVyber, &QComboBox::currentIndexChanged, this,
            &TFNastavenie::CBNahradzovanieVyberChange);
    connect(CBPrazdneRiadky, &QCheckBox::toggled, this, &TFNastavenie::CBPrazdneRiadkyClick);
    connect(SENPrazdnychRiadkov, &QSpinBox::valueChanged, this,
            &TFNastavenie::SENPrazdnychRiadkovChange);
    return stranka;
}

QWidget *TFNastavenie::StrankaVystup() {
    RGKonvertovanyText = SkupinaVolieb(
        this, "RGKonvertovanyText", {"prepísať konvertovaným textom", "pripojiť konvertovaný text"},
        SkupinaKonvertovanyText);
    connect(SkupinaKonvertovanyText, &QButtonGroup::idToggled, this, [this](int id, bool zapnute) {
        if (zapnute) RGKonvertovanyTextClick(id);
    });
    return StrankaSoSkupinou(RGKonvertovanyText, 48);
}

QWidget *TFNastavenie::StrankaSpecialne() {
    auto *stranka = new QWidget(this);
    ChBMobilFormat = new QCheckBox(QStringLiteral("TextPreviesťNaFormátMobil"), stranka);
    ChBMobilFormat->setObjectName(QStringLiteral("ChBMobilFormat"));
    Umiestni(ChBMobilFormat, 9, 18, 192, 21);
    connect(ChBMobilFormat, &QCheckBox::toggled, this, &TFNastavenie::ChBMobilFormatClick);
    return stranka;
}

QWidget *TFNastavenie::StrankaDalsie() {
    auto *stranka = new QWidget(this);
    CBLamanieTextu = new QCheckBox(QStringLiteral("Lámanie textu pri zobrazení"), stranka);
    CBLamanieTextu->setObjectName(QStringLiteral("CBLamanieTextu"));
    CBLamanieTextu->setToolTip(QStringLiteral(
        "Povolí alebo zakáže zalomenie riadkov, ktoré sú dlhé a nezmestia sa do okna."));
    Umiestni(CBLamanieTextu, 9, 71, 192, 18);
    connect(CBLamanieTextu, &QCheckBox::toggled, this, &TFNastavenie::CBLamanieTextuClick);
    return stranka;
}

void TFNastavenie::showEvent(QShowEvent *e) {
    if (!e->spontaneous()) FormActivate();
    QDialog::showEvent(e);
}

void TFNastavenie::keyPressEvent(QKeyEvent *e) {
    FormKeyPress(e);
}

// Each control set here runs its own handler when its state really changes, which stores the
// value just set, so filling leaves the copy as it was.
void TFNastavenie::FormActivate() {
    const TNastavenie v = Kopia;
    VyberPolozku(SkupinaDiakritika, v.Diakritika);
    CBJazyk->setCurrentIndex(std::clamp(int(v.Jazyk), 0, CBJazyk->count() - 1));
    VyberPolozku(SkupinaVelkostPisma, v.VelkostPisma);
    VyberPolozku(SkupinaKonvertovanyText, v.VystupKonvertovanehoTextu);
    CBPrazdneRiadky->setChecked(v.NahraditPrazdneRiadky);
    SENPrazdnychRiadkov->setValue(v.PocetPrazdnychRiadkov);
    CBLamanieTextu->setChecked(v.LamanieTextu);
    ChBMobilFormat->setChecked(v.FormatMobil);
    RGVelkostPisma->setEnabled(!Kopia.FormatMobil);
    ChBPresne->setChecked(v.Presne);
    CBJazyk->setEnabled(Kopia.Diakritika == kDoplnit);
    ChBPresne->setEnabled(Kopia.Diakritika == kDoplnit);
}

// Only restoring asks for a language and the precise mode, so they are greyed out otherwise,
// keeping their values.
void TFNastavenie::RGDiakritikaClick(int index) {
    Kopia.Diakritika = std::uint8_t(index);
    CBJazyk->setEnabled(index == kDoplnit);
    ChBPresne->setEnabled(index == kDoplnit);
}

void TFNastavenie::ChBPresneClick(bool zapnute) {
    Kopia.Presne = zapnute;
}

void TFNastavenie::CBJazykChange(int index) {
    if (index >= 0) Kopia.Jazyk = std::uint8_t(index);
}

void TFNastavenie::RGVelkostPismaClick(int index) {
    Kopia.VelkostPisma = std::uint8_t(index);
}

void TFNastavenie::RGKonvertovanyTextClick(int index) {
    Kopia.VystupKonvertovanehoTextu = std::uint8_t(index);
}

void TFNastavenie::CBPrazdneRiadkyClick(bool zapnute) {
    Kopia.NahraditPrazdneRiadky = zapnute;
}

void TFNastavenie::SENPrazdnychRiadkovChange(int hodnota) {
    Kopia.PocetPrazdnychRiadkov = hodnota;
}

void TFNastavenie::CBLamanieTextuClick(bool zapnute) {
    Kopia.LamanieTextu = zapnute;
}

// The mobile format ignores letter case, so the choice is greyed out, keeping its value.
void TFNastavenie::ChBMobilFormatClick(bool zapnute) {
    Kopia.FormatMobil = zapnute;
    RGVelkostPisma->setEnabled(!zapnute);
}

// "Nahradiť" (0) enables both pairs, "Nepoužiť" (1) neither, "Odstrániť" (2) only the first;
// before the first choice all four stay enabled.
void TFNastavenie::CBNahradzovanieVyberChange(int index) {
    const bool znak = index != 1;
    const bool znakom = index != 1 && index != 2;
    LZnakSlovo->setEnabled(znak);
    CBZnakSlovo->setEnabled(znak);
    LZnakomSlovom->setEnabled(znakom);
    CBLZnakomSlovom->setEnabled(znakom);
}

// Keys that the focused control leaves alone end up here. Esc and Enter are decided by the
// focus alone: only the buttons, the spin box and the dialog itself take Esc, and Enter
// presses only a focused button, as there is no default button.
void TFNastavenie::FormKeyPress(QKeyEvent *e) {
    const bool bezModifikatora =
        e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    QWidget *fokus = focusWidget();
    if (e->key() == Qt::Key_Escape && bezModifikatora) {
        if (!fokus || fokus == this || fokus == BPouzit || fokus == BSpat ||
            fokus == SENPrazdnychRiadkov)
            ESCExit(e->key());
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && bezModifikatora) {
        if (fokus == BPouzit || fokus == BSpat) static_cast<QPushButton *>(fokus)->click();
        return;
    }
    // Ctrl+Tab turns the pages from the buttons too, not only from inside the page control.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (ctrl && (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
        PCSettings->PrepniSusednu(!(e->modifiers() & Qt::ShiftModifier) &&
                                  e->key() != Qt::Key_Backtab);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFNastavenie::ESCExit(int kluc) {
    if (kluc == Qt::Key_Escape) close();
}
