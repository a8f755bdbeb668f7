#pragma once
// The working chimney (key -1): the rows a quick chimney leaves in the database while it is worked on.
namespace fluvora {

class Dataset;

// Every part row of the working chimney, hand-edited rows included, then its chimney row and the chimney
// rows of the missing offer (-1), in one transaction on the dataset.
void ClearWorkingChimney(Dataset& ds);

} // namespace fluvora
