#include "restoration/presny/matice.h"

#include <cblas.h>

void NasobBT(int m, int n, int k, float alfa, const float *a, int lda, const float *b, int ldb,
             float *c, int ldc, bool pridat) {
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, m, n, k, alfa, a, lda, b, ldb,
                pridat ? 1.0f : 0.0f, c, ldc);
}

void Nasob(int m, int n, int k, const float *a, int lda, const float *b, int ldb, float *c,
           int ldc) {
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, k, 1.0f, a, lda, b, ldb, 0.0f, c,
                ldc);
}

void JednoVlaknoNaSucin() {
    openblas_set_num_threads(1);
}
