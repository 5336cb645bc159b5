#pragma once
// What screen readers are told of the toolkit's windows and controls: each
// has the role, name, states and text of the platform's control of its
// kind. Qt asks for these only while a reader runs.

// Called once the application exists.
void InstallAccessibleFactory();
