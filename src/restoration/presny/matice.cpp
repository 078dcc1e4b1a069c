#include "restoration/presny/matice.h"

#include <oneapi/dnnl/dnnl.h>

#include <stdexcept>

// OpenMP's own, from the libgomp that oneDNN runs on; declared here so that any compiler
// builds this file without OpenMP's header.
extern "C" void omp_set_num_threads(int pocet);

namespace {

void Sgemm(char transb, int m, int n, int k, float alfa, const float *a, int lda, const float *b,
           int ldb, float beta, float *c, int ldc) {
    JednoVlaknoNaSucin();
    if (dnnl_sgemm('N', transb, m, n, k, alfa, a, lda, b, ldb, beta, c, ldc) != dnnl_success)
        throw std::runtime_error("dnnl_sgemm");
}

}  // namespace

void NasobBT(int m, int n, int k, float alfa, const float *a, int lda, const float *b, int ldb,
             float *c, int ldc, bool pridat) {
    Sgemm('T', m, n, k, alfa, a, lda, b, ldb, pridat ? 1.0f : 0.0f, c, ldc);
}

void Nasob(int m, int n, int k, const float *a, int lda, const float *b, int ldb, float *c,
           int ldc) {
    Sgemm('N', m, n, k, 1.0f, a, lda, b, ldb, 0.0f, c, ldc);
}

void JednoVlaknoNaSucin() {
    // oneDNN would start a team of threads of its own for each product; once for each thread
    // that calls it is enough.
    thread_local const bool jedno = (omp_set_num_threads(1), true);
    (void)jedno;
}
