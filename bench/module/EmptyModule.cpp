// The baseline of the module-load benchmark: a plug-in file with nothing in
// it, so what is left is the dynamic loader's own cost.
extern "C" __attribute__((visibility("default"))) int EmptyModuleMarker()
{
    return 0;
}
