#pragma once

// The one place that calls the matrix library: everything else computes through these.
// Matrices are row-major float32; `lda`, `ldb`, `ldc` are the distances between rows.

// C[m × n] = alfa · A[m × k] · B[n × k]ᵀ (+ C when `pridat`).
void NasobBT(int m, int n, int k, float alfa, const float *a, int lda, const float *b, int ldb,
             float *c, int ldc, bool pridat = false);
// C[m × n] = A[m × k] · B[k × n].
void Nasob(int m, int n, int k, const float *a, int lda, const float *b, int ldb, float *c,
           int ldc);
// The matrix library computes each product on the calling thread alone (each product calls
// it; other calls into the library need it first): the callers run their own threads over
// independent work.
void JednoVlaknoNaSucin();
