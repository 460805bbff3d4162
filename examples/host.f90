! A Fortran 2003 host of the flat interface. Fortran passes every argument by reference,
! which is exactly how the flat functions take them, so the interface blocks need no VALUE.
module ziz_flat
  use, intrinsic :: iso_c_binding
  implicit none

  ! The interpolation switch: .true. bilinear (default), .false. bicubic.
  logical(c_bool), bind(C, name="Use_bilinear") :: use_bilinear

  interface
    subroutine InitialDll() bind(C, name="InitialDll")
    end subroutine InitialDll

    subroutine ReleaseDll() bind(C, name="ReleaseDll")
    end subroutine ReleaseDll

    function T_px(p, x) bind(C, name="T_px") result(T)
      import :: c_double
      real(c_double), intent(in) :: p, x
      real(c_double) :: T
    end function T_px

    function h_px(p, x) bind(C, name="h_px") result(h)
      import :: c_double
      real(c_double), intent(in) :: p, x
      real(c_double) :: h
    end function h_px

    function x_ph(p, h) bind(C, name="x_ph") result(x)
      import :: c_double
      real(c_double), intent(in) :: p, h
      real(c_double) :: x
    end function x_ph

    subroutine computeGenValues_px(p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, status) &
        bind(C, name="computeGenValues_px")
      import :: c_double, c_int
      real(c_double), intent(in) :: p, x
      real(c_double), intent(out) :: T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide
      integer(c_int), intent(inout) :: status
    end subroutine computeGenValues_px

    subroutine getName(text) bind(C, name="getName")
      import :: c_char
      character(kind=c_char), dimension(*), intent(out) :: text
    end subroutine getName
  end interface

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

end module ziz_flat

program host
  use ziz_flat
  implicit none

  real(c_double) :: p, x, T, Ts, h, rho, s, Cp, mu, lambda, CpCv, n_is, c, dTglide, Tlinear, Tcubic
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
  call check(status == 501, "a two-phase state reports 501")
  call check(abs(x_ph(p, h_px(p, x)) - x) < 1.0e-6_c_double, "x_ph inverts h_px")

  Tlinear = T_px(p, x)
  use_bilinear = .false.
  Tcubic = T_px(p, x)
  use_bilinear = .true.
  print '(a, f9.4, a)', 'bicubic T = ', Tcubic, ' K'
  call check(abs(Tcubic - Tlinear) < 0.05_c_double, "bicubic and bilinear agree closely")
  call check(T_px(p, x) == Tlinear, "switching back restores the bilinear value")

  call ReleaseDll()
  call check(T_px(p, x) == 0.0_c_double, "T_px answers 0 after ReleaseDll")

  if (failures /= 0) stop 1
  print '(a)', 'host.f90: all checks passed'

contains

  subroutine check(ok, what)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    if (.not. ok) then
      print '(2a)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine check

end program host
