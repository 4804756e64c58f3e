// The constants the program's answers are worked with, as it holds them.

/** The gravitational constant, N m²/kg². */
export const G = 6.67e-11;
/** π as the program takes it: π rounded to single precision. */
export const PI = 3.1415927410125732;
/** 2π, formed as the program forms it: π + π. */
export const TWO_PI = PI + PI;
