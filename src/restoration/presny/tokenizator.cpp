/*
 * Splits text with SentencePiece and translates between its piece numbers and the model's ids.
 * Tokeny does the forward translation, which Idcka wraps in the start and end marks, and Kus
 * undoes it.
 */
#include "restoration/presny/tokenizator.h"

#include <sentencepiece_processor.h>

#include "restoration/model.h"

TTokenizator::TTokenizator(const std::string &cesta)
    : sp_(std::make_unique<sentencepiece::SentencePieceProcessor>()) {
    const auto stav = sp_->Load(cesta);
    if (!stav.ok() || sp_->GetPieceSize() < 4)
        throw EChybaModelu("presný model " + cesta + ": nie je to model tokenizátora (" +
                           stav.ToString() + ")");
    // Piece 0 is SentencePiece's own <unk>; every other piece moves one id up.
    maska_ = sp_->GetPieceSize() + 1;
}

TTokenizator::~TTokenizator() = default;

std::vector<TToken> TTokenizator::Tokeny(std::string_view text) const {
    std::vector<TToken> tokeny;
    const auto kusy = sp_->EncodeAsImmutableProto(text);
    tokeny.reserve(kusy.pieces_size());
    for (const auto &k : kusy.pieces()) {
        // Piece 5 becomes id 6, but piece 0 becomes 3, not 1, which is the padding.
        const int id = k.id() == 0 ? kNeznamy : static_cast<int>(k.id()) + 1;
        tokeny.push_back({id, k.begin(), k.end()});
    }
    return tokeny;
}

std::vector<int> TTokenizator::Idcka(std::string_view text) const {
    std::vector<int> idcka{kZaciatok};
    for (const TToken &t : Tokeny(text)) idcka.push_back(t.id);
    idcka.push_back(kKoniec);
    return idcka;
}

std::string TTokenizator::Kus(int id) const {
    // With 100 pieces the mask is id 101, so ids 4 to 100 pass and stand for pieces 3 to 99.
    if (id <= kNeznamy || id >= maska_) return {};
    return sp_->IdToPiece(id - 1);
}
