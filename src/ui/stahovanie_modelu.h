#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QCryptographicHash;
class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// One file of a model on the model hub: its name there and in the folder, the SHA-256 that
// it must have (hexadecimal) and its size, which weighs it in the progress.
struct TSuborModelu {
    QString meno;
    QByteArray sha256;
    qint64 velkost = 0;
};

// A model on the model hub: the address that its files' names follow, and its files.
struct TModelNaHube {
    QUrl zaklad;
    QList<TSuborModelu> subory;

    // The files' total size, for the question before the download.
    qint64 Velkost() const;
};

// The precise mode's model, FacebookAI/xlm-roberta-base at the revision that
// lexadra-precise-model pins, from $HF_ENDPOINT when set, else from huggingface.co.
TModelNaHube PresnyModelNaHube();

// Downloads the files of a model into a folder: each into a temporary file beside its place,
// checked against its SHA-256 as it comes; once all of them are whole, they are renamed into
// place together, so that a failure or a cancel leaves the folder as it was (a file already
// in place with the right hash is kept and not downloaded again). The folder is created when
// missing. Runs in the event loop; Skoncene tells how it ended, once.
class TStahovanieModelu final : public QObject {
    Q_OBJECT
public:
    enum class TKoniec { Hotovo, Zrusene, Chyba };
    Q_ENUM(TKoniec)

    TStahovanieModelu(TModelNaHube model, QString priecinok, QObject *rodic = nullptr);
    ~TStahovanieModelu() override;

    void Zacni();
    // Stops the download; Skoncene(Zrusene) follows.
    void Zrus();

signals:
    // Bytes of the model received so far, of `spolu`.
    void Posun(qint64 hotovo, qint64 spolu);
    // `sprava` says in Slovak what went wrong (Chyba only).
    void Skoncene(TStahovanieModelu::TKoniec koniec, const QString &sprava);

private:
    void Dalsi();
    void Citaj();
    void Dokonceny();
    void Skonci(TKoniec koniec, const QString &sprava = {});

    TModelNaHube model_;
    QString priecinok_;
    QNetworkAccessManager *siet_;
    QNetworkReply *odpoved_ = nullptr;
    int subor_ = -1;  // the file being downloaded
    std::unique_ptr<QSaveFile> ciel_;
    std::unique_ptr<QCryptographicHash> sucet_;
    std::vector<std::unique_ptr<QSaveFile>> stiahnute_;  // whole, waiting to be renamed
    qint64 hotovo_ = 0;   // bytes of the files before the current one
    qint64 prijate_ = 0;  // of the current one
    qint64 spolu_ = 0;
    bool skoncene_ = false;
};
