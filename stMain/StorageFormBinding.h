#pragma once

// What TStorageForm takes from its definition by name: its control fields, each
// of one kind, and its event handlers. The definition is checked against these
// before anything is built, at start-up and by the content check.

#include "FormDefinition.h"

#include <string>
#include <vector>

struct TBoundControl {
    const char* Name;
    TControlKind Kind;
};

// The window's fields, in declared order.
const std::vector<TBoundControl>& StorageFormFields();
// The window's handlers, in declared order.
const std::vector<std::string>& StorageFormHandlers();

// Whether start-up (FormCreate) moves the control or sizes it anew, so that
// its stored place is only where it starts.
bool PlacedAtStartUp(const std::string& name);

struct TDefinitionProblem {
    int Line;
    std::string Problem;
};

// Every field the definition does not provide or provides as another kind,
// and every handler it names that the window does not have.
std::vector<TDefinitionProblem> BindingProblems(const TFormDefinition& definition);

// Raises EFormDefinition for the first of BindingProblems.
void CheckBindings(const TFormDefinition& definition);
