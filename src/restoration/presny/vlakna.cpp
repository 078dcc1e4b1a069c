/*
 * Hands out the indices of one job at a time to waiting workers and the calling thread, all
 * drawing from one counter under one lock. The job lives in shared fields, so calls of Pre must
 * not overlap or nest.
 */
#include "restoration/presny/vlakna.h"

#include <utility>

TVlakna::TVlakna(unsigned pocet) {
    for (unsigned i = 1; i < pocet; ++i) pracovnici_.emplace_back([this] { Pracuj(); });
}

TVlakna::~TVlakna() {
    {
        std::lock_guard z(zamok_);
        koniec_ = true;
    }
    novaPraca_.notify_all();
    for (auto &t : pracovnici_) t.join();
}

void TVlakna::Pre(std::size_t n, const std::function<void(std::size_t)> &f) {
    {
        std::lock_guard z(zamok_);
        f_ = &f;
        n_ = n;
        dalsi_ = 0;
        chyba_ = nullptr;
        ++kolo_;
    }
    novaPraca_.notify_all();
    Ber();
    std::unique_lock z(zamok_);
    // Parts may still run after the last index is taken, and they use the caller's `f`, so both
    // conditions must hold before returning.
    hotovo_.wait(z, [this] { return dalsi_ >= n_ && bezi_ == 0; });
    f_ = nullptr;
    if (chyba_) std::rethrow_exception(std::exchange(chyba_, nullptr));
}

void TVlakna::Ber() {
    std::unique_lock z(zamok_);
    while (dalsi_ < n_) {
        const std::size_t i = dalsi_++;
        ++bezi_;
        z.unlock();
        std::exception_ptr e;
        try {
            (*f_)(i);
        } catch (...) {
            e = std::current_exception();
        }
        z.lock();
        --bezi_;
        if (e && !chyba_) chyba_ = e;
    }
    if (bezi_ == 0) hotovo_.notify_all();
}

void TVlakna::Pracuj() {
    unsigned kolo = 0;
    for (;;) {
        {
            std::unique_lock z(zamok_);
            // A worker that wakes after the others took every part goes back to sleep.
            novaPraca_.wait(z, [&] { return koniec_ || (kolo_ != kolo && dalsi_ < n_); });
            if (koniec_) return;
            kolo = kolo_;
        }
        Ber();
    }
}
