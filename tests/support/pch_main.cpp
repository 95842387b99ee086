// The precompiled headers every test reuses are built with this target.
