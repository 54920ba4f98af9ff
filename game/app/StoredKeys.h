#pragma once
// Every key the game keeps in the store: the record's, the settings', the
// grown-ups' corner's and the play record's. A host hands them to the store
// before it loads, so that recovery looks for each of them.
#include "eng/UserDefault.h"

// Each with what it may hold.
eng::UserDefault::KnownKeys everyStoredKey();
