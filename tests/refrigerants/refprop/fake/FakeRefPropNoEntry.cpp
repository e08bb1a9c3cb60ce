// A library in the place of the outside fluid-property library that lacks
// its dispatcher entry. Test code only.
extern "C" int FakeRefPropNothingHere()
{
    return 0;
}
