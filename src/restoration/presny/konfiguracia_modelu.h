#pragma once

#include <string>

// The architecture of an XLM-RoBERTa masked language model, as the model hub's config.json
// gives it.
struct TKonfiguraciaModelu {
    int slovnik = 0;    // vocab_size: token ids 0 .. slovnik - 1
    int skryta = 0;     // hidden_size
    int vrstiev = 0;    // num_hidden_layers
    int hlav = 0;       // num_attention_heads
    int medzi = 0;      // intermediate_size
    int pozicii = 0;    // max_position_embeddings
    int typov = 1;      // type_vocab_size
    int vypln = 1;      // pad_token_id, from which positions count
    float eps = 1e-5f;  // layer_norm_eps
};

// Reads `cesta`; throws EChybaModelu naming the file when it cannot be read, is no JSON, or
// describes a model that this program cannot compute (another kind, activation or
// position embedding, sizes that do not fit together).
TKonfiguraciaModelu NacitajKonfiguraciuModelu(const std::string &cesta);
