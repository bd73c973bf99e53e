// placeholder so that the library has a source until the first real one lands
namespace tavora_core_placeholder {}
