// What a screen reader gets from the App's screen: Chromium's accessibility tree under #screen,
// read over the DevTools protocol (the tree assistive technology reads, not the DOM).
//   const reader = await screenReader(page);
//   await reader.fields();          // [{ name, value }] of every text field a reader can reach
//   await reader.reads('Continue'); // whether any reachable node is named so (or "Continue, ...")
export async function screenReader(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Accessibility.enable');
  const screenNode = async () => {
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#screen' });
    return nodeId;
  };
  const query = async (filter) => {
    const { nodes } = await cdp.send('Accessibility.queryAXTree', { nodeId: await screenNode(), ...filter });
    return nodes.filter((n) => !n.ignored);
  };
  return {
    fields: async () => (await query({ role: 'textbox' }))
      .map((n) => ({ name: n.name?.value ?? '', value: n.value?.value ?? '' })),
    // Named so, or so and then what the control shows ("Subject, Mathematics").
    reads: async (name) => (await query({ accessibleName: name })).length > 0 ||
      (await query({})).some((n) => (n.name?.value ?? '').startsWith(`${name}, `)),
  };
}
