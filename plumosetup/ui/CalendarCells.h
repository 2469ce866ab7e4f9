#pragma once

// The month calendar of the chooser: 42 cells, seven a row, Sunday first.
namespace CalendarCells {
constexpr int kCells = 42;
// Weekday of the first of the month, 0 for Sunday.
int firstWeekday(int year, int month);
int daysInMonth(int year, int month);
// The day shown in a cell, 0 for a hidden cell.
int dayOfCell(int cell, int year, int month);
}
