#pragma once
// The calendar service: Chinese lunisolar calendar, sexagenary cycle, the 24 solar terms and the
// date-time texts of the calendar tools. Everything is computed from our own astronomy (the Sun
// from VSOP87 with nutation and aberration, new moons from a lunar theory, ΔT) in Beijing time;
// the per-year results are tables made from it at build time, and every function may be called
// from any thread.
//
// All texts are GBK.
//
// This is the one include for the service's callers; each piece has its own header.
#include "calendar/CivilDate.h"
#include "calendar/Cycle.h"
#include "calendar/DateTimeText.h"
#include "calendar/LunarCalendar.h"
