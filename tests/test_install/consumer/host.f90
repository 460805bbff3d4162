! A Fortran host of the installed module: the boiling temperature at 1 atm and a record status.
program f_host
  use zizO1234zi
  implicit none
  real(c_double) :: p, x
  p = 101546.2265625_c_double
  x = 0.5_c_double
  call InitialDll()
  print '(f8.4, 1x, i0)', T_px(p, x), ziz_NoDefinition_twoPhaseNoDefinition
  call ReleaseDll()
end program f_host
