// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <memory>
#include <vector>

// The same as CLapackTridiagonal by Eigen's sparse LU (header-only C++), for the builds that
// LAPACK's Fortran does not reach (WebAssembly); a test holds its solutions to LAPACK's.
class CEigenTridiagonal
{
public:
    using Complex = std::complex<double>;

    CEigenTridiagonal();
    ~CEigenTridiagonal();
    CEigenTridiagonal(CEigenTridiagonal&&) noexcept;
    CEigenTridiagonal& operator=(CEigenTridiagonal&&) noexcept;

    bool Factor(std::vector<Complex> lower, std::vector<Complex> diagonal,
                std::vector<Complex> upper);
    void Solve(Complex* b);

private:
    struct Factors;
    std::unique_ptr<Factors> m_factors;
};
