#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sentencepiece {
class SentencePieceProcessor;
}

// A subword token of a text and the bytes of the text that it stands for.
struct TToken {
    int id = 0;
    std::size_t zaciatok = 0;  // in UTF-8 bytes of the text
    std::size_t koniec = 0;
};

// XLM-RoBERTa's tokenizer: a SentencePiece model whose ids are shifted by one for the
// special tokens that the model puts first (<s> 0, <pad> 1, </s> 2, <unk> 3), and whose
// mask token <mask> comes after every piece.
class TTokenizator {
public:
    static constexpr int kZaciatok = 0;  // <s>
    static constexpr int kVypln = 1;     // <pad>
    static constexpr int kKoniec = 2;    // </s>
    static constexpr int kNeznamy = 3;   // <unk>

    // Throws EChybaModelu naming the file when it is no SentencePiece model.
    explicit TTokenizator(const std::string &cesta);
    ~TTokenizator();

    // The tokens of UTF-8 `text`, without <s> and </s>.
    std::vector<TToken> Tokeny(std::string_view text) const;
    // <s>, the tokens' ids, </s>: what the model is given for `text`.
    std::vector<int> Idcka(std::string_view text) const;
    // The text of a piece ('▁' where a space goes before it); empty for the special ids.
    std::string Kus(int id) const;
    int Maska() const { return maska_; }
    // The number of ids, the mask included.
    int Velkost() const { return maska_ + 1; }

private:
    std::unique_ptr<sentencepiece::SentencePieceProcessor> sp_;
    int maska_ = 0;
};
