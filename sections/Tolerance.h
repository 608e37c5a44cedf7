#pragma once

// Comparisons of section coordinates and curve positions within a tolerance.
// Callers pass the process-wide tolerance (getTolerance()) as tol.

bool tolEqual(double a, double b, double tol);
bool tolLess(double a, double b, double tol);
// Neither equal nor less: a NaN counts as greater.
bool tolGreater(double a, double b, double tol);
bool tolGreaterEqual(double a, double b, double tol);
bool tolLessEqual(double a, double b, double tol);
bool tolNotEqual(double a, double b, double tol);

// The process-wide comparison tolerance, 1e-8 until changed. Not locked: the
// section evaluation runs on one thread.
double getTolerance();
// Both return the new value.
double setTolerance(double tol);
double resetTolerance();
