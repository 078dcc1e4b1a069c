#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed pool of threads for work that splits into independent parts.
class TVlakna {
public:
    // `pocet` threads in all, the calling one among them (at least one).
    explicit TVlakna(unsigned pocet);
    ~TVlakna();
    TVlakna(const TVlakna &) = delete;
    TVlakna &operator=(const TVlakna &) = delete;

    unsigned Pocet() const { return unsigned(pracovnici_.size()) + 1; }
    // Calls f(i) once for every i < n, spread over the threads, and returns when all are
    // done. An exception that f throws is thrown here, once every part has ended.
    void Pre(std::size_t n, const std::function<void(std::size_t)> &f);

private:
    void Pracuj();
    // Takes parts until none is left; the first exception is kept.
    void Ber();

    std::vector<std::thread> pracovnici_;
    std::mutex zamok_;
    std::condition_variable novaPraca_, hotovo_;
    const std::function<void(std::size_t)> *f_ = nullptr;
    std::size_t n_ = 0, dalsi_ = 0, bezi_ = 0;
    unsigned kolo_ = 0;
    bool koniec_ = false;
    std::exception_ptr chyba_;
};
