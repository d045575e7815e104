#!/usr/bin/env python3
"""The reference radii of the diagnosis' tests, computed once at high
precision, apart from the page's code:

    python3 web/test/tools/radius_reference.py > web/test/fixtures/radius_reference.json

Needs Debian's python3-mpmath and python3-sympy; CI does not run it (the
fixture it writes is committed).

For each system below (typed, with a relaxation factor): the program's row
exchange (column by column, the row of the strictly largest magnitude from
the diagonal down; on equal magnitudes the upper row stays), then, on the
exchanged matrix A = D + L + U, every double taken exactly:

- the spectral radii of the Jacobi matrix -D^-1 (L + U), the Gauss-Seidel
  matrix -(D + L)^-1 U and the relaxed matrix (D + wL)^-1 ((1 - w)D - wU)
  at the factor, from mpmath's eigenvalues at 3000 significant digits of
  the matrix divided by its largest entry (the script checks them against a
  second computation at 3600 digits; the entries span at most 1263 decades);
  a matrix whose exact characteristic polynomial is l^n (nilpotent) has
  radius 0, written as such;
- whether A is consistently ordered: the characteristic polynomial of
  J(a) = aL_J + a^-1 U_J, det(lD + aL + a^-1 U), expanded exactly by sympy,
  does not depend on a;
- whether the Jacobi eigenvalues are real: the square-free part of the
  exact characteristic polynomial det(lD + L + U) has as many real roots
  (sympy's exact root counting) as its degree;
- whether the Jacobi matrix is nilpotent (that polynomial is l^n).

Radii are written as decimal texts with 20 significant digits, since some
lie beyond the range of a double. `hard` names a system whose radius a
computation in doubles may fail to give (the page must then say so rather
than show a wrong figure).
"""

import json
import sys

import mpmath
import sympy

Digits = 3000
CheckDigits = 3600


def poisson(n, diagonal=2.0, side=-1.0):
    return [[diagonal if i == j else side if abs(i - j) == 1 else 0.0 for j in range(n)] for i in range(n)]


def scaled_rows(matrix, scales):
    return [[value * scales[i] for value in row] for i, row in enumerate(matrix)]


def similarity(matrix, scales):
    return [[value * scales[i] / scales[j] for j, value in enumerate(row)] for i, row in enumerate(matrix)]


def lcg(seed):
    state = seed
    while True:
        state = (state * 6364136223846793005 + 1442695040888963407) % 2**64
        yield (state >> 11) / 2**53


def random_matrix(n, seed, spread):
    draw = lcg(seed)
    rows = []
    for i in range(n):
        row = []
        for j in range(n):
            value = (next(draw) * 2 - 1) * 10 ** round((next(draw) * 2 - 1) * spread)
            row.append(float(f"{value:.3g}"))
        row[i] = float(f"{(abs(row[i]) + n) * (1 if next(draw) < 0.5 else -1):.3g}")
        rows.append(row)
    return rows


def wide_six():
    # Tridiagonal, unit diagonal, 1 below it and c above it, whose Jacobi
    # radius 2 sqrt(c) cos(pi/7) is 4000, so that Gauss-Seidel's is 1.6e7
    # (consistently ordered), then spread by row scalings and a similarity
    # with powers of 10 from 10^-59 to 10^58.
    c = 4.93e6
    base = [[1.0 if i == j else 1.0 if i == j + 1 else c if j == i + 1 else 0.0 for j in range(6)] for i in range(6)]
    rows = [1e38, 1e20, 1.0, 1e-15, 1e-30, 1e-46]
    similar = [10.0 ** (-13 * k) for k in range(6)]
    return similarity(scaled_rows(base, rows), similar)


Systems = [
    ("issue: 0.0001x + 100000y, 0.00001x + 1000y", [[0.0001, 100000.0], [0.00001, 1000.0]], "1", None),
    ("issue: the averaging keeps it from settling", [[7.3, -0.6, 0.4], [-2.7, 3.7, -0.4], [4.0, 4.1, 13.2]], "0.3", None),
    ("issue: radius 3, settles in 4", [[-0.9, -0.3], [-2.1, 2.1]], "1", None),
    ("6x6 from 1e-59 to 1e58", wide_six(), "1", None),
    ("6x6 from 1e-59 to 1e58 relaxed", wide_six(), "0.5", None),
    ("4x + y, x + 3y", [[4.0, 1.0], [1.0, 3.0]], "1", None),
    ("[2 -1; -1 2] near the optimal factor", [[2.0, -1.0], [-1.0, 2.0]], "1.0718", None),
    ("Poisson 3", poisson(3), "1.2", None),
    ("Poisson 5", poisson(5), "1.5", None),
    ("Poisson 7", poisson(7), "1", None),
    ("Poisson 7, row 3 times 1e9, then exchanged", scaled_rows(poisson(7), [1, 1, 1e9, 1, 1, 1, 1]), "1.3", None),
    ("Poisson 7, similarity 1e200 .. 1e-100", similarity(poisson(7), [10.0 ** (200 - 50 * k) for k in range(7)]), "1.7", None),
    ("Poisson 6, rows 1e300 .. 1e-300", scaled_rows(poisson(6), [1e300, 1e200, 1e100, 1.0, 1e-150, 1e-300]), "0.8", None),
    ("lower triangular: nilpotent Jacobi", [[6.0, 0.0, 0.0], [1.0, 5.0, 0.0], [2.0, 3.0, 4.0]], "0.3", None),
    ("upper triangular", [[6.0, 5.0, 4.0], [0.0, 3.0, 1.0], [0.0, 0.0, 2.0]], "1.4", None),
    ("lower triangular 7x7", [[float(7 + i) if i == j else float(i - j) if i > j else 0.0 for j in range(7)] for i in range(7)], "1", None),
    ("full 3x3", [[4.0, 1.0, 1.0], [1.0, 4.0, 1.0], [1.0, 1.0, 4.0]], "1.1", None),
    ("complex Jacobi eigenvalues", [[1.0, 2.0], [-2.0, 1.0]], "0.5", None),
    ("Jacobi radius 2", [[2.0, 1.0], [1.0, 0.5]], "1", None),
    ("arrow", [[4.0, 1.0, 1.0, 1.0], [1.0, 4.0, 0.0, 0.0], [1.0, 0.0, 4.0, 0.0], [1.0, 0.0, 0.0, 4.0]], "1.2", None),
    ("subnormal couplings", [[1.0, 5e-324], [5e-324, 1.0]], "1", None),
    ("subnormal diagonal", [[1e-310, 4e-320], [2e-318, 3e-312]], "1", None),
    ("near the largest double", [[1.7e308, 1.0e308], [1.0e308, 1.6e308]], "1.5", None),
    ("a Jacobi matrix beyond the double range", [[1e-308, 1e308], [5e-324, 1.0]], "1", None),
    ("Gauss-Seidel beyond the double range", [[1.0, 1e308], [1.0, 1e-308]], "1", "its Gauss-Seidel radius, 10^616, lies beyond the double range"),
    ("from subnormal to the largest double, 3x3", [[1.0e308, 5e-324, 1.0], [1e-300, 2e-320, 1e-310], [1.0, 3.0, 1.5e308]], "1", None),
    ("irreducible nilpotent Jacobi", [[1.0, -1.0, -1.0], [-0.5, 1.0, -0.5], [1.0, -1.0, 1.0]], "1", "its Jacobi matrix is a Jordan block of 0, which a decomposition in doubles gives only to the cube root of a rounding"),
    ("diverges slowly", [[1.0, 0.6, 0.0], [0.6, 1.0, 0.6], [0.0, 0.6, 1.0]], "1", None),
    ("radius close to 1", [[1.0, -0.999], [-0.999, 1.0]], "1.9", None),
    ("random 4x4", random_matrix(4, 11, 1), "1", None),
    ("random 5x5, entries over 10^8", random_matrix(5, 12, 4), "0.9", None),
    ("random 6x6, entries over 10^40", random_matrix(6, 13, 20), "1.1", None),
    ("random 7x7", random_matrix(7, 14, 1), "1", None),
    ("random 7x7, entries over 10^200", random_matrix(7, 15, 100), "1.3", None),
    ("random 7x7, entries over 10^600", random_matrix(7, 16, 300), "0.7", None),
    ("Poisson 7 with factor 1.99", poisson(7), "1.99", None),
]


def exchanged(matrix):
    a = [row[:] for row in matrix]
    n = len(a)
    order = list(range(1, n + 1))
    for k in range(n - 1):
        pivot = k
        for i in range(k + 1, n):
            if abs(a[i][k]) > abs(a[pivot][k]):
                pivot = i
        if pivot != k:
            a[k], a[pivot] = a[pivot], a[k]
            order[k], order[pivot] = order[pivot], order[k]
    return a, order


def radius(mp_matrix):
    # Shifted so that its largest entry is 1: mpmath's decomposition takes
    # its thresholds as absolute.
    n = mp_matrix.rows
    scale = max(abs(mp_matrix[i, j]) for i in range(n) for j in range(n))
    if scale == 0:
        return mpmath.mpf(0)
    values = mpmath.eig(mp_matrix / scale, left=False, right=False)
    return max(abs(value) for value in values) * scale


def iteration_radii(a, factor):
    n = len(a)
    A = mpmath.matrix([[mpmath.mpf(value) for value in row] for row in a])
    D = mpmath.diag([A[i, i] for i in range(n)])
    L = mpmath.matrix(n, n)
    U = mpmath.matrix(n, n)
    for i in range(n):
        for j in range(n):
            if i > j:
                L[i, j] = A[i, j]
            elif i < j:
                U[i, j] = A[i, j]
    w = mpmath.mpf(factor)
    jacobi = -(D**-1) * (L + U)
    gauss_seidel = -((D + L) ** -1) * U
    relaxed = (D + w * L) ** -1 * ((1 - w) * D - w * U)
    return [radius(m) for m in (jacobi, gauss_seidel, relaxed)]


def is_power_of_lam(polynomial):
    return all(c == 0 for c in polynomial.all_coeffs()[1:])


def exact_properties(a, factor):
    """Consistently ordered, Jacobi eigenvalues real, and which of the three
    iteration matrices are nilpotent, from exact characteristic polynomials."""
    n = len(a)
    lam, alpha = sympy.symbols("lam alpha")
    r = [[sympy.Rational(value) for value in row] for row in a]
    w = sympy.Rational(factor)

    def det(entry):
        return sympy.expand(sympy.Matrix(n, n, entry).det(method="berkowitz"))

    jacobi_alpha = det(lambda i, j: lam * r[i][i] if i == j else (alpha if i > j else 1 / alpha) * r[i][j])
    consistently_ordered = sympy.expand(jacobi_alpha - jacobi_alpha.subs(alpha, 1)) == 0
    jacobi = sympy.Poly(jacobi_alpha.subs(alpha, 1), lam)
    # Sturm counting counts distinct roots: count those of the square-free part.
    distinct = jacobi.sqf_part()
    real = distinct.count_roots() == distinct.degree()
    gauss_seidel = sympy.Poly(det(lambda i, j: lam * r[i][j] if i >= j else r[i][j]), lam)
    relaxed = sympy.Poly(
        det(lambda i, j: (lam + w - 1) * r[i][i] if i == j else w * lam * r[i][j] if i > j else w * r[i][j]), lam
    )
    nilpotent = [is_power_of_lam(p) for p in (jacobi, gauss_seidel, relaxed)]
    return consistently_ordered, real, nilpotent


def text(value):
    return "0" if value == 0 else mpmath.nstr(value, 20, min_fixed=1, max_fixed=0)


def main():
    fixture = []
    for name, typed, factor, hard in Systems:
        a, order = exchanged(typed)
        assert all(a[i][i] != 0 for i in range(len(a))), f"{name}: a zero on the diagonal after the exchange"
        consistently_ordered, real, nilpotent = exact_properties(a, float(factor))
        mpmath.mp.dps = Digits
        radii = iteration_radii(a, float(factor))
        mpmath.mp.dps = CheckDigits
        check = iteration_radii(a, float(factor))
        radii = [0 if zero else r for r, zero in zip(radii, nilpotent)]
        for r, c, zero in zip(radii, check, nilpotent):
            assert zero or abs(r - c) <= abs(r) * mpmath.mpf(10) ** -25, name
        mpmath.mp.dps = 30
        entry = {
            "name": name,
            "typed": typed,
            "rowOrder": order,
            "exchanged": a,
            "factor": factor,
            "jacobi": text(radii[0]),
            "gaussSeidel": text(radii[1]),
            "relaxed": text(radii[2]),
            "consistentlyOrdered": consistently_ordered,
            "jacobiEigenvaluesReal": real,
            "jacobiNilpotent": nilpotent[0],
        }
        if hard:
            entry["hard"] = hard
        fixture.append(entry)
        print(name, entry["jacobi"], entry["gaussSeidel"], entry["relaxed"], consistently_ordered, real, file=sys.stderr)
    json.dump({"made by": "web/test/tools/radius_reference.py", "systems": fixture}, sys.stdout, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
