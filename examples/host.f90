! A Fortran 2003 host of the flat interface through the module zizO1234zi, whose bind(C)
! interfaces take every argument by reference, as the flat functions do.
program host
  use zizO1234zi
  implicit none

  real(c_double) :: p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, Tlinear, Tcubic
  real(c_double) :: p2, x2, hlinear, hcubic
  integer(c_int) :: status
  character(kind=c_char) :: name(200)
  integer :: failures

  failures = 0
  p = 101546.2265625_c_double
  x = 0.5_c_double

  call check(T_px(p, x) == 0.0_c_double, "T_px answers 0 before InitialDll")
  call InitialDll()

  call getName(name)
  call check(from_c(name) == "R1234ze", "getName gives R1234ze")

  status = -7
  call computeGenValues_px(p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, status)
  print '(a, f10.1, a, f5.2, a, f9.4, a, f10.1, a, f9.4, a, i0)', 'p = ', p, ' Pa, x = ', x, ': T = ', T, &
      ' K, h = ', h, ' J/kg, rho = ', rho, ' kg/m3, status ', status
  call check(abs(T_px(p, x) - T) <= 1.0e-9_c_double * T, "T_px agrees with the record's T")
  call check(status == ziz_NoDefinition_twoPhaseNoDefinition, "a two-phase state reports 501")
  call check(abs(x_ph(p, h_px(p, x)) - x) < 1.0e-6_c_double, "x_ph inverts h_px")

  Tlinear = T_px(p, x)
  call check(logical(Use_bilinear), "bilinear is the default")
  Use_bilinear = .false.
  Tcubic = T_px(p, x)
  Use_bilinear = .true.
  print '(a, f9.4, a)', 'bicubic T = ', Tcubic, ' K'
  call check(abs(Tcubic - Tlinear) < 0.05_c_double, "bicubic and bilinear agree closely")
  ! Between grid nodes the two interpolations differ: the switch reaches the library.
  p2 = 123456.7_c_double
  x2 = 1.377_c_double
  hlinear = h_px(p2, x2)
  Use_bilinear = .false.
  hcubic = h_px(p2, x2)
  Use_bilinear = .true.
  call check(hcubic /= hlinear .and. abs(hcubic - hlinear) < 1.0e-3_c_double * hlinear, &
      "the switch reaches the library")
  call check(T_px(p, x) == Tlinear, "switching back restores the bilinear value")

  call ReleaseDll()
  call check(T_px(p, x) == 0.0_c_double, "T_px answers 0 after ReleaseDll")

  if (failures /= 0) stop 1
  print '(a)', 'host.f90: all checks passed'

contains

  ! The zero-terminated text of a C buffer as a Fortran string.
  function from_c(text) result(s)
    character(kind=c_char), dimension(:), intent(in) :: text
    character(len=:), allocatable :: s
    integer :: n
    n = 0
    do while (n < size(text))
      if (text(n + 1) == c_null_char) exit
      n = n + 1
    end do
    allocate(character(len=n) :: s)
    s = transfer(text(1:n), s)
  end function from_c

  subroutine check(ok, what)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    if (.not. ok) then
      print '(2a)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine check

end program host
